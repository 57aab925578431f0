#include "persistence/compound_file.h"

#include <fcntl.h>
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-output.h>
#include <gsf/gsf-utils.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "persistence/atomic_file.h"
#include "persistence/messages.h"

namespace vemo {
namespace {

// Larger than any card; keeps a hostile path (a huge file) from exhausting memory.
constexpr size_t kMaxFileSize = size_t{1} << 30;
// What a file that is not a compound file shows of itself before it is read whole.
constexpr size_t kHeadSize = 64 * 1024;

constexpr uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

// kDocumentClassId as stored on disk: the first three fields little-endian, the rest as written.
constexpr uint8_t kClassIdBytes[16] = {0x52, 0x3C, 0x1F, 0x6A, 0x47, 0x8B, 0x2D, 0x4E,
                                       0x9C, 0x11, 0x5D, 0x0B, 0x7E, 0x3A, 0x2F, 0x84};

constexpr const char* kFormatMessage = kUnexpectedFormatMessage;
constexpr const char* kOpenFailed = kOpenFailedMessage;
constexpr const char* kSaveFailed = kSaveFailedMessage;

struct GObjectUnref {
    void operator()(void* object) const {
        if (object != nullptr) g_object_unref(object);
    }
};
template <class T>
using GRef = std::unique_ptr<T, GObjectUnref>;

void IgnoreLog(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

constexpr auto kAllLogLevels =
    static_cast<GLogLevelFlags>(G_LOG_LEVEL_MASK | G_LOG_FLAG_FATAL | G_LOG_FLAG_RECURSION);

// libgsf reports damaged files through GLib criticals on stderr; the failure itself comes back
// as an error value, which is all we use, so its own log domains are silenced.
void EnsureGsf() {
    static const bool initialised = [] {
        gsf_init();
        for (const char* domain : {"libgsf", "libgsf:msole", "libgsf:utils"})
            g_log_set_handler(domain, kAllLogLevels, IgnoreLog, nullptr);
        return true;
    }();
    (void)initialised;
}

// Some of libgsf's warnings ("Unable to get child[0] for infile ...") carry no log domain.
// While a file is read through libgsf those are silenced too; the default domain is left to
// others the rest of the time.
class QuietDefaultLogDomain {
public:
    QuietDefaultLogDomain() : id_(g_log_set_handler(nullptr, kAllLogLevels, IgnoreLog, nullptr)) {}
    ~QuietDefaultLogDomain() { g_log_remove_handler(nullptr, id_); }
    QuietDefaultLogDomain(const QuietDefaultLogDomain&) = delete;
    QuietDefaultLogDomain& operator=(const QuietDefaultLogDomain&) = delete;

private:
    guint id_;
};

std::string Replace1(const char* text, const std::string& path) {
    std::string out = text;
    const size_t at = out.find("%1");
    if (at != std::string::npos) out.replace(at, 2, path);
    return out;
}

IoStatus Failure(IoStatus::Kind kind, std::string message) {
    return {kind, std::move(message)};
}

IoStatus StatusOfErrno(int err, const std::string& path, bool writing) {
    switch (err) {
        case ENOENT:
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
        case EISDIR:
            return Failure(IoStatus::Kind::kNotFound,
                           Replace1("%1\nImpossible de trouver ce fichier. Vérifiez que le chemin "
                                    "et le nom du fichier sont corrects.",
                                    path));
        case EACCES:
        case EPERM:
        case EROFS:
        case EBUSY:
        case ETXTBSY:
        case EAGAIN:
            return Failure(IoStatus::Kind::kAccessDenied,
                           writing ? Replace1("Impossible d'écrire sur %1, il est en lecture seule "
                                              "ou en cours d'utilisation.",
                                              path)
                                   : Replace1("Impossible de lire à partir de %1, il est en cours "
                                              "d'utilisation.",
                                              path));
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return Failure(IoStatus::Kind::kDiskFull,
                           "Le lecteur de disque de destination est plein.");
        default:
            return Failure(IoStatus::Kind::kOther, writing ? kSaveFailed : kOpenFailed);
    }
}

// Reads a regular file whole. Returns 0 or an errno value (EFBIG beyond kMaxFileSize; EBADMSG
// when `acceptHead` refuses the first bytes of a file that is not a compound file, which is then
// not read further).
int ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes,
                  const RawContentsCheck& acceptHead) {
    if (path.empty()) return ENOENT;
    // O_NONBLOCK keeps a FIFO from blocking the open; it is refused just below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno;
    struct stat info {};
    int err = 0;
    if (::fstat(fd, &info) != 0) {
        err = errno;
    } else if (S_ISDIR(info.st_mode)) {
        err = EISDIR;
    } else if (!S_ISREG(info.st_mode)) {
        err = EINVAL;
    } else if (static_cast<uint64_t>(info.st_size) > kMaxFileSize) {
        err = EFBIG;
    }
    // The size is only a hint: the file may change while it is read. The head is read first,
    // so a large file that is not a card is refused before the rest is read.
    const size_t expected = err == 0 ? static_cast<size_t>(info.st_size) : 0;
    bytes.assign(std::min(expected, kHeadSize), 0);
    size_t used = 0;
    bool headChecked = false;
    while (err == 0) {
        if (used == bytes.size()) {
            if (!headChecked && used == std::min(expected, kHeadSize)) {
                headChecked = true;
                const bool compound = used >= sizeof kSignature &&
                                      std::memcmp(bytes.data(), kSignature, sizeof kSignature) == 0;
                if (!compound && acceptHead && !acceptHead(bytes, expected)) {
                    err = EBADMSG;
                    break;
                }
                if (expected > used) {
                    bytes.resize(expected);
                    continue;
                }
            }
            // At the expected end: a small probe tells the end of the file from a file that grew,
            // without growing the buffer (and copying the whole file) at every end.
            uint8_t probe[4096];
            const ssize_t n = ::read(fd, probe, sizeof probe);
            if (n < 0) {
                if (errno != EINTR) err = errno;
                continue;
            }
            if (n == 0) break;
            if (bytes.size() + static_cast<size_t>(n) > kMaxFileSize) {
                err = EFBIG;
                break;
            }
            bytes.insert(bytes.end(), probe, probe + n);
            used = bytes.size();
            continue;
        }
        const ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (n < 0) {
            if (errno != EINTR) err = errno;
            continue;
        }
        if (n == 0) break;
        used += static_cast<size_t>(n);
    }
    ::close(fd);
    bytes.resize(err == 0 ? used : 0);
    return err;
}

bool IsContentsName(const char* name) {
    return name != nullptr && g_ascii_strcasecmp(name, "Contents") == 0;
}

// Finds the "Contents" stream among the root's children; a storage of that name is skipped.
GRef<GsfInput> FindContents(GsfInfile* root) {
    const int count = gsf_infile_num_children(root);
    for (int i = 0; i < count; ++i) {
        if (!IsContentsName(gsf_infile_name_by_index(root, i))) continue;
        GRef<GsfInput> child(gsf_infile_child_by_index(root, i));
        if (!child) continue;
        if (GSF_IS_INFILE(child.get()) && gsf_infile_num_children(GSF_INFILE(child.get())) >= 0) {
            continue;
        }
        return child;
    }
    return nullptr;
}

IoStatus ReadCompound(const std::vector<uint8_t>& file, std::vector<uint8_t>& contents) {
    EnsureGsf();
    const QuietDefaultLogDomain quiet;
    GRef<GsfInput> input(
        gsf_input_memory_new(file.data(), static_cast<gsf_off_t>(file.size()), FALSE));
    if (!input) return Failure(IoStatus::Kind::kOther, kOpenFailed);
    GError* error = nullptr;
    GRef<GsfInfile> root(gsf_infile_msole_new(input.get(), &error));
    if (error != nullptr) g_error_free(error);
    if (!root) return Failure(IoStatus::Kind::kOther, kFormatMessage);

    GRef<GsfInput> stream = FindContents(root.get());
    if (!stream) return Failure(IoStatus::Kind::kOther, kFormatMessage);
    const gsf_off_t size = gsf_input_size(stream.get());
    if (size < 0 || static_cast<uint64_t>(size) > file.size()) {
        return Failure(IoStatus::Kind::kOther, kFormatMessage);
    }
    contents.resize(static_cast<size_t>(size));
    if (size > 0 && gsf_input_read(stream.get(), contents.size(), contents.data()) == nullptr) {
        contents.clear();
        return Failure(IoStatus::Kind::kOther, kFormatMessage);
    }
    return {};
}

// Builds the whole compound file in memory; false when libgsf reports a failure.
bool BuildCompound(std::span<const uint8_t> contents, std::vector<uint8_t>& file) {
    EnsureGsf();
    GRef<GsfOutput> sink(gsf_output_memory_new());
    if (!sink) return false;
    bool ok = true;
    {
        GRef<GsfOutfile> root(gsf_outfile_msole_new(sink.get()));
        if (!root) return false;
        ok = gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(root.get()), kClassIdBytes);
        GRef<GsfOutput> stream(gsf_outfile_new_child(root.get(), "Contents", FALSE));
        if (!stream) return false;
        if (!contents.empty()) {
            ok = gsf_output_write(stream.get(), contents.size(), contents.data()) && ok;
        }
        ok = gsf_output_close(stream.get()) && ok;
        ok = gsf_output_close(GSF_OUTPUT(root.get())) && ok;
    }
    const gsf_off_t size = gsf_output_size(sink.get());
    const guint8* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink.get()));
    if (!ok || size <= 0 || bytes == nullptr) return false;
    file.assign(bytes, bytes + size);
    return true;
}

}  // namespace

IoStatus ReadContentsStream(const std::string& path, std::vector<uint8_t>& contents,
                            const RawContentsCheck& acceptHead) {
    contents.clear();
    std::vector<uint8_t> file;
    const int err = ReadWholeFile(path, file, acceptHead);
    if (err == EFBIG || err == EBADMSG) return Failure(IoStatus::Kind::kOther, kFormatMessage);
    if (err != 0) return StatusOfErrno(err, path, false);
    if (file.size() < sizeof kSignature ||
        std::memcmp(file.data(), kSignature, sizeof kSignature) != 0) {
        contents = std::move(file);
        return {};
    }
    return ReadCompound(file, contents);
}

IoStatus WriteContentsStream(const std::string& path, std::span<const uint8_t> contents) {
    std::vector<uint8_t> file;
    if (!BuildCompound(contents, file)) return Failure(IoStatus::Kind::kOther, kSaveFailed);
    const int err = WriteFileAtomically(path, file);
    if (err != 0) return StatusOfErrno(err, path, true);
    return {};
}

}  // namespace vemo
