/*
 * Tests the compound-file reader and writer, ReadContentsStream and WriteContentsStream, against
 * files from four sources: the writer itself, libgsf through MakeCompound, raw bytes through
 * PutFile, and the olefile Python module when it is installed. Each test runs in a fresh temporary
 * directory made by the fixture. Entries lets a test check that a write leaves exactly one file
 * there. Permission tests drop effective root through Unprivileged so that mode bits are enforced.
 * The damaged-file test corrupts a good file's bytes and requires either a bounded result or the
 * format message.
 */
#include "persistence/compound_file.h"

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace vemo {
namespace {

namespace fs = std::filesystem;

// Deterministic test bytes: each value is i*7 plus i/251, truncated to a byte, so the sequence
// does not simply repeat every 256 bytes; e.g. index 1 gives 7 and index 251 gives 1758, which
// truncates to 222.
std::vector<uint8_t> Pattern(size_t size) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + i / 251);
    return bytes;
}

std::vector<uint8_t> FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncating first means a shorter payload fully replaces a longer earlier file at the same path.
void PutFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Writes a compound file with the given streams through libgsf directly; a name "a/b" makes
// a storage "a" holding a stream "b".
void MakeCompound(const fs::path& path,
                  const std::vector<std::pair<std::string, std::vector<uint8_t>>>& streams) {
    // libgsf must be initialized before any of its objects are created.
    gsf_init();
    GsfOutput* sink = gsf_output_stdio_new(path.c_str(), nullptr);
    ASSERT_NE(sink, nullptr);
    // The OLE writer wraps the stdio sink; the compound structure reaches the file when the root
    // is closed at the end.
    GsfOutfile* root = gsf_outfile_msole_new(sink);
    for (const auto& [name, bytes] : streams) {
        const size_t slash = name.find('/');
        GsfOutput* storage = nullptr;
        GsfOutfile* parent = root;
        if (slash != std::string::npos) {
            // TRUE asks for a storage child, and the stream is then created inside it.
            storage = gsf_outfile_new_child(root, name.substr(0, slash).c_str(), TRUE);
            parent = GSF_OUTFILE(storage);
        }
        // Without a slash, slash is npos and npos + 1 wraps to 0, so the whole name is used:
        // "Other" stays "Other", while "Contents/x" gives "x".
        GsfOutput* child = gsf_outfile_new_child(parent, name.substr(slash + 1).c_str(), FALSE);
        gsf_output_write(child, bytes.size(), bytes.data());
        // Each stream is closed and released before its storage, which is closed right after, and
        // before the next entry starts.
        gsf_output_close(child);
        g_object_unref(child);
        if (storage != nullptr) {
            gsf_output_close(storage);
            g_object_unref(storage);
        }
    }
    // Closing the root completes the compound file; the sink is released only after the root that
    // writes into it.
    gsf_output_close(GSF_OUTPUT(root));
    g_object_unref(root);
    g_object_unref(sink);
}

// While alive, the process acts as an ordinary user, so that permission bits apply even when
// the tests run as root.
class Unprivileged {
public:
    // Short-circuit evaluation means seteuid is only called when running as root. The real uid
    // stays 0, so the destructor can switch back. If the switch fails, active() is false and
    // callers skip the test.
    Unprivileged() : active_(::geteuid() != 0 || ::seteuid(65534) == 0) {}
    ~Unprivileged() {
        // Only a process whose real uid is root could have changed its effective uid, so only then
        // is root restored.
        if (::getuid() == 0) (void)::seteuid(0);
    }
    bool active() const { return active_; }

private:
    bool active_;
};

class CompoundFileTest : public ::testing::Test {
protected:
    // mkdtemp fills in the X's in place, so pattern's buffer becomes the directory name; mode 0755
    // lets an unprivileged effective user enter the directory and read it.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vemo-cf-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    }
    void TearDown() override {
        // Tests change the directory's mode, so owner rights are restored first to let remove_all
        // delete its contents.
        fs::permissions(dir_, fs::perms::owner_all);
        fs::remove_all(dir_);
    }
    // Lists every entry in the directory, so tests can check that no temporary file was left
    // beside the target.
    std::vector<fs::path> Entries() const {
        return {fs::directory_iterator(dir_), fs::directory_iterator()};
    }
    fs::path dir_;
};

// Size 0 checks an empty stream, the pair 4095/4096 straddles the boundary, and 70000 needs a long
// chain of ordinary sectors.
TEST_F(CompoundFileTest, RoundTripsAcrossStreamSizes) {
    // 4096 bytes is where a stream leaves the mini stream for ordinary sectors.
    for (size_t size : {0, 1, 4095, 4096, 70000}) {
        SCOPED_TRACE(size);
        // The same path is reused on each iteration, so every write replaces the previous file.
        const fs::path path = dir_ / "card.vemo";
        const std::vector<uint8_t> contents = Pattern(size);
        ASSERT_TRUE(WriteContentsStream(path, contents).ok());
        const std::vector<uint8_t> file = FileBytes(path);
        // A compound file always has at least a 512-byte header.
        ASSERT_GE(file.size(), 512u);
        // These are the first and the last byte of the eight-byte compound-file signature.
        EXPECT_EQ(file[0], 0xD0);
        EXPECT_EQ(file[7], 0xE1);
        std::vector<uint8_t> read;
        const IoStatus status = ReadContentsStream(path, read);
        ASSERT_TRUE(status.ok()) << status.message;
        // A successful read carries no message at all.
        EXPECT_TRUE(status.message.empty());
        EXPECT_EQ(read, contents);
        EXPECT_EQ(Entries().size(), 1u) << "a temporary file was left behind";
    }
}

TEST_F(CompoundFileTest, PlainFileIsTakenWholeAndLeftUnchanged) {
    const fs::path path = dir_ / "old.vemo";
    // The file does not begin with the compound-file signature, so the reader must return all of
    // its bytes as they are.
    const std::vector<uint8_t> plain = {0x00, 0x00, 0x00, 0x00, 0x34, 0x08, 0xD0, 0xCF, 0x11};
    PutFile(path, plain);
    std::vector<uint8_t> read;
    ASSERT_TRUE(ReadContentsStream(path, read).ok());
    EXPECT_EQ(read, plain);
    // Reading an old-format file must not rewrite or convert it.
    EXPECT_EQ(FileBytes(path), plain);
}

TEST_F(CompoundFileTest, StreamNameIgnoresCase) {
    const fs::path path = dir_ / "upper.vemo";
    // "Other" comes first, so the lookup must skip a non-matching stream before reaching the
    // upper-case name.
    MakeCompound(path, {{"Other", {9, 9}}, {"CONTENTS", {1, 2, 3}}});
    std::vector<uint8_t> read;
    const IoStatus status = ReadContentsStream(path, read);
    ASSERT_TRUE(status.ok()) << status.message;
    EXPECT_EQ(read, (std::vector<uint8_t>{1, 2, 3}));
}

TEST_F(CompoundFileTest, CompoundFileWithoutContentsStreamIsUnexpectedFormat) {
    const fs::path path = dir_ / "other.vemo";
    // A storage named "Contents" is not the stream.
    for (const char* name : {"Other", "Contents/x"}) {
        SCOPED_TRACE(name);
        // libgsf rewrites the same path for each case.
        MakeCompound(path, {{name, {1, 2, 3}}});
        std::vector<uint8_t> read;
        const IoStatus status = ReadContentsStream(path, read);
        EXPECT_EQ(status.kind, IoStatus::Kind::kOther);
        EXPECT_EQ(status.message, "Format de fichier inattendu.");
        EXPECT_TRUE(read.empty());
    }
}

TEST_F(CompoundFileTest, ReadFailuresGiveTheirMessages) {
    PutFile(dir_ / "locked.vemo", {1, 2, 3});
    // Mode 000 means even the owner cannot read the file once root is dropped.
    fs::permissions(dir_ / "locked.vemo", fs::perms::none);
    // Each expected message is the path followed by this text, so the empty path gives this text
    // alone, starting with its newline.
    const std::string notFound =
        "\nImpossible de trouver ce fichier. Vérifiez que le chemin et le nom du fichier sont "
        "corrects.";
    struct Case {
        std::string path;
        IoStatus::Kind kind;
        std::string message;
    };
    const std::string missing = (dir_ / "missing.vemo").string();
    const std::string inMissing = (dir_ / "nowhere" / "a.vemo").string();
    const std::string locked = (dir_ / "locked.vemo").string();
    // A missing file, a missing parent folder and a directory all count as not found; only the
    // unreadable file gives access denied.
    const Case cases[] = {
        {missing, IoStatus::Kind::kNotFound, missing + notFound},
        {inMissing, IoStatus::Kind::kNotFound, inMissing + notFound},
        {dir_.string(), IoStatus::Kind::kNotFound, dir_.string() + notFound},
        {"", IoStatus::Kind::kNotFound, notFound},
        {locked, IoStatus::Kind::kAccessDenied,
         "Impossible de lire à partir de " + locked + ", il est en cours d'utilisation."},
    };
    // The cases are built while still root; privileges are dropped only for the reads.
    Unprivileged unprivileged;
    if (!unprivileged.active()) GTEST_SKIP() << "cannot drop root privileges";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Pre-filled so the test can see that a failed read clears the output.
        std::vector<uint8_t> read = {7};
        const IoStatus status = ReadContentsStream(c.path, read);
        EXPECT_EQ(status.kind, c.kind);
        EXPECT_EQ(status.message, c.message);
        EXPECT_TRUE(read.empty());
    }
}

TEST_F(CompoundFileTest, RefusedWriteLeavesOldFileIntact) {
    const fs::path path = dir_ / "card.vemo";
    const std::vector<uint8_t> old = {1, 2, 3, 4};
    // This first write runs as root and creates the file that each case then protects.
    ASSERT_TRUE(WriteContentsStream(path, old).ok());
    const std::vector<uint8_t> oldFile = FileBytes(path);
    // Writable by the unprivileged user unless the case makes one entry read-only.
    fs::permissions(dir_, fs::perms::all);
    // Owner and others keep read and search rights but lose write; group gets nothing.
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::owner_exec |
                               fs::perms::others_read | fs::perms::others_exec;
    struct Case {
        const char* what;
        fs::path target;  // the entry made read-only
    };
    // Either protection alone, on the folder or on the file, must make the write fail with the old
    // file kept.
    for (const Case& c : {Case{"read-only folder", dir_}, Case{"read-only file", path}}) {
        SCOPED_TRACE(c.what);
        fs::permissions(c.target, readOnly);
        IoStatus status;
        {
            // This scope ends the unprivileged period before permissions are restored and the
            // results are checked.
            Unprivileged unprivileged;
            if (!unprivileged.active()) GTEST_SKIP() << "cannot drop root privileges";
            status = WriteContentsStream(path, Pattern(100));
        }
        // Restores write access, so the next case starts from a writable folder and file.
        fs::permissions(c.target, fs::perms::all);
        EXPECT_EQ(status.kind, IoStatus::Kind::kAccessDenied);
        EXPECT_EQ(status.message, "Impossible d'écrire sur " + path.string() +
                                      ", il est en lecture seule ou en cours d'utilisation.");
        EXPECT_EQ(FileBytes(path), oldFile);
        // The failed write must leave no temporary file beside the target.
        EXPECT_EQ(Entries().size(), 1u);
    }
}

TEST_F(CompoundFileTest, WriteIntoMissingFolderIsNotFound) {
    const fs::path path = dir_ / "nowhere" / "card.vemo";
    const IoStatus status = WriteContentsStream(path, Pattern(10));
    EXPECT_EQ(status.kind, IoStatus::Kind::kNotFound);
    // The writer does not create missing folders.
    EXPECT_FALSE(fs::exists(dir_ / "nowhere"));
}

TEST_F(CompoundFileTest, ReplacingKeepsPermissionsAndSymbolicLinks) {
    const fs::path real = dir_ / "real.vemo";
    const fs::path link = dir_ / "link.vemo";
    ASSERT_TRUE(WriteContentsStream(real, Pattern(5)).ok());
    // Mode 0640, which the replacement must carry over.
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(real, link);
    // Writing through the link must update the target and leave the link as a link.
    ASSERT_TRUE(WriteContentsStream(link, Pattern(9)).ok());
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::status(real).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    std::vector<uint8_t> read;
    ASSERT_TRUE(ReadContentsStream(real, read).ok());
    EXPECT_EQ(read, Pattern(9));
}

// A second reader that no one here wrote: Debian's python3-olefile.
TEST_F(CompoundFileTest, OlefileReadsWhatWeWrite) {
    // std::system returns nonzero when the import fails, which skips the test just like a missing
    // interpreter.
    if (::access("/usr/bin/python3", X_OK) != 0 ||
        std::system("/usr/bin/python3 -c 'import olefile' 2>/dev/null") != 0) {
        GTEST_SKIP() << "/usr/bin/python3 with olefile is not installed";
    }
    // 100 bytes stays below the 4096-byte boundary and 5000 goes above it, so both storage paths
    // are read by an independent parser.
    for (size_t size : {100, 5000}) {
        SCOPED_TRACE(size);
        const fs::path path = dir_ / "card.vemo";
        const std::vector<uint8_t> contents = Pattern(size);
        ASSERT_TRUE(WriteContentsStream(path, contents).ok());
        // The script prints three things: the root class id, the Contents stream in hex, and how
        // many entries listdir reports. That count must be 1, because the writer adds no other
        // stream or storage.
        const std::string command =
            "/usr/bin/python3 -c 'import olefile, sys\n"
            "f = olefile.OleFileIO(sys.argv[1])\n"
            "print(f.root.clsid)\n"
            "print(f.openstream(\"Contents\").read().hex())\n"
            "print(len(f.listdir(streams=True, storages=True)))' " +
            path.string();
        // Collects all of the script's output; pclose returns its exit status, which is nonzero if
        // Python raised.
        FILE* pipe = ::popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string output;
        char buffer[4096];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
        ASSERT_EQ(::pclose(pipe), 0) << output;

        // Lower-case two-digit hex, e.g. byte 7 as "07", matches Python's bytes.hex() output.
        std::string hex;
        for (uint8_t b : contents) {
            char two[3];
            std::snprintf(two, sizeof two, "%02x", b);
            hex += two;
        }
        // Drops the constant's first character, and its last character before the terminating NUL
        // that sizeof counts, leaving the form the test expects olefile to print.
        const std::string clsid(kDocumentClassId + 1, sizeof kDocumentClassId - 3);
        EXPECT_EQ(output, clsid + "\n" + hex + "\n1\n");
    }
}

// Damaged compound files are read without crashing and fail with the format message.
TEST_F(CompoundFileTest, DamagedCompoundFilesFailCleanly) {
    // libgsf logs each damage it meets; keep the test output readable.
    const GLogFunc previous = g_log_set_default_handler(
        [](const gchar*, GLogLevelFlags, const gchar*, gpointer) {}, nullptr);
    const fs::path good = dir_ / "good.vemo";
    const fs::path bad = dir_ / "bad.vemo";
    // 300 bytes makes a file whose stream lies in the mini stream; 9000 bytes makes one whose
    // stream uses ordinary sectors.
    for (size_t size : {300, 9000}) {
        ASSERT_TRUE(WriteContentsStream(good, Pattern(size)).ok());
        const std::vector<uint8_t> file = FileBytes(good);
        // Seeding with the size makes every run damage the same bytes.
        std::mt19937 random(static_cast<unsigned>(size));
        std::vector<std::vector<uint8_t>> variants;
        // Truncated copies at 8, 69, 130, ... bytes, every 61 bytes up to just under the full
        // size.
        for (size_t cut = 8; cut < file.size(); cut += 61) {
            variants.emplace_back(file.begin(), file.begin() + static_cast<ptrdiff_t>(cut));
        }
        // 300 mutated copies; copy i changes 1 + i % 4 bytes, so between 1 and 4.
        for (int i = 0; i < 300; ++i) {
            std::vector<uint8_t> damaged = file;
            for (int k = 0; k < 1 + i % 4; ++k) {
                // Mostly the header and the first sectors, where the tables live.
                const size_t at = 8 + random() % std::min<size_t>(damaged.size() - 8, 2048);
                // Every third copy writes 0xFF; the others write random bytes.
                damaged[at] = static_cast<uint8_t>(i % 3 == 0 ? 0xFF : random());
            }
            variants.push_back(std::move(damaged));
        }
        for (const std::vector<uint8_t>& variant : variants) {
            PutFile(bad, variant);
            std::vector<uint8_t> read;
            const IoStatus status = ReadContentsStream(bad, read);
            // A damaged file may still parse, but the result can never be larger than the file
            // itself.
            if (status.ok()) {
                EXPECT_LE(read.size(), variant.size());
            } else {
                EXPECT_EQ(status.message, "Format de fichier inattendu.");
                EXPECT_TRUE(read.empty());
            }
        }
    }
    // Restores the previous handler so later tests log normally.
    g_log_set_default_handler(previous, nullptr);
}

}  // namespace
}  // namespace vemo
