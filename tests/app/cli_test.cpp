// vemo-cli end to end, without Qt: exit statuses, stdout and stderr of its verbs on sound and
// damaged cards. Built also under the sanitizers.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/document.h"
#include "io/document_file.h"

namespace vemo {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

struct CliRun {
    int status = -1;
    std::string out, err;
};

class CliTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("vemo-cli-test-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    static std::string Quote(const std::string& s) {
        std::string q = "'";
        for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return q + "'";
    }

    static std::string ReadText(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Runs vemo-cli with the given arguments; `limitKiB` caps its address space.
    CliRun Cli(const std::vector<std::string>& args, long limitKiB = 0) {
        std::string command;
        if (limitKiB > 0) command = "ulimit -v " + std::to_string(limitKiB) + "; ";
        command += Quote(VEMO_CLI);
        for (const std::string& a : args) command += " " + Quote(a);
        command += " >" + Quote(Path("out.txt")) + " 2>" + Quote(Path("err.txt"));
        const int raw = std::system(command.c_str());
        CliRun r;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        r.out = ReadText(Path("out.txt"));
        r.err = ReadText(Path("err.txt"));
        return r;
    }

    void WriteBytes(const std::string& path, const Bytes& bytes) {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    fs::path dir_;
};

TEST_F(CliTest, InfoOfADamagedCardDescribesWhatCouldBeReadAndWarns) {
    CVemoDoc doc;
    doc.Layers().push_back(std::make_unique<CLayer>());
    Bytes contents = WriteDocument(doc);
    const CliRun sound = [&] {
        WriteBytes(Path("sound.vemo"), contents);
        return Cli({"info", Path("sound.vemo")});
    }();
    EXPECT_EQ(sound.status, 0);
    EXPECT_EQ(sound.err, "");
    EXPECT_NE(sound.out.find("\"partlyRead\": false"), std::string::npos) << sound.out;

    contents.insert(contents.end(), {9, 9, 9});
    WriteBytes(Path("damaged.vemo"), contents);
    const CliRun damaged = Cli({"info", Path("damaged.vemo")});
    EXPECT_EQ(damaged.status, 0);
    EXPECT_EQ(damaged.err,
              "Une partie du fichier n'a pas pu être lue : 3 octets suivent le dernier calque.\n");
    EXPECT_NE(damaged.out.find("\"partlyRead\": true"), std::string::npos) << damaged.out;
}

// A damaged compound file says one thing on stderr, the program's message, and nothing of the
// library that read it.
TEST_F(CliTest, DamagedCompoundFilesPrintOnlyTheMessage) {
    ASSERT_EQ(Cli({"new", Path("good.vemo")}).status, 0);
    const std::string good = ReadText(Path("good.vemo"));
    const std::string contentsName("C\0o\0n\0t\0e\0n\0t\0s\0", 16);
    const std::string rootName("R\0o\0o\0t\0 \0E\0n\0t\0r\0y\0", 20);
    const size_t contents = good.find(contentsName);
    const size_t root = good.find(rootName);
    ASSERT_NE(contents, std::string::npos);
    ASSERT_NE(root, std::string::npos);
    // Directory entries hold their first sector at 116 and their size at 120; the header its
    // sector shift at 30, FAT sector count at 44, directory start at 48, mini FAT start at 60.
    struct Damage {
        const char* what;
        size_t at;
        uint32_t value;
    };
    const Damage damages[] = {
        {"stream start beyond the file", contents + 116, 0xFFFFFFF0},
        {"stream start past the FAT", contents + 116, 1000},
        {"stream size", contents + 120, 0x7FFFFFFF},
        {"root start (mini stream)", root + 116, 1000},
        {"sector shift", 30, 0x20},
        {"FAT sector count", 44, 0x7FFFFFFF},
        {"directory start", 48, 1000},
        {"mini FAT start", 60, 1000},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        std::string bytes = good;
        for (int i = 0; i < 4; ++i) bytes[d.at + i] = static_cast<char>(d.value >> (8 * i));
        WriteBytes(Path("damaged.vemo"), Bytes(bytes.begin(), bytes.end()));
        const CliRun run = Cli({"info", Path("damaged.vemo")});
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.err == "Format de fichier inattendu.\n" ||
                    run.err == "L'ouverture du document a échoué.\n")
            << run.err;
    }
}

// Running out of memory while opening (the pins, then the undo snapshot taken after loading)
// is the open-failure message and status 2, not an abort. A memory limit stands in for a card
// of a gigabyte; AddressSanitizer reserves far more address space than any such limit.
#if !defined(__SANITIZE_ADDRESS__)
TEST_F(CliTest, RunningOutOfMemoryWhileOpeningIsTheOpenFailure) {
    constexpr size_t kPins = 3'000'000;  // 60 MB of records, about 150 MB once loaded
    {
        CVemoDoc doc;
        auto thread = std::make_unique<CVemoThread>(2);
        thread->Pins().resize(kPins, CPin(1, -1, 0, 0, false));
        doc.Layer(0).AddThread(std::move(thread));
        WriteBytes(Path("big.vemo"), WriteDocument(doc));
    }
    WriteBytes(Path("small.vemo"), [] {
        CVemoDoc doc;
        return WriteDocument(doc);
    }());
    // The limit leaves room for the program and the file, not for the loaded card.
    const long limitKiB = 180 * 1024;
    const CliRun small = Cli({"info", Path("small.vemo")}, limitKiB);
    ASSERT_EQ(small.status, 0) << small.err;
    const CliRun big = Cli({"info", Path("big.vemo")}, limitKiB);
    EXPECT_EQ(big.status, 2);
    EXPECT_EQ(big.err, "L'ouverture du document a échoué.\n");
    EXPECT_EQ(big.out, "");
}
#endif

}  // namespace
}  // namespace vemo
