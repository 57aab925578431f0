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

}  // namespace
}  // namespace vemo
