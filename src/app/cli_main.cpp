// vemo-cli: the scripting face of the editor. Every failure prints the program's own message
// on stderr and exits with status 2, writing nothing.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/cli_info.h"
#include "model/document.h"
#include "persistence/document_file.h"

namespace {

constexpr int kFailure = 2;

int Usage() {
    std::fputs(
        "usage:\n"
        "  vemo-cli new OUT.vemo\n"
        "  vemo-cli info FILE.vemo\n",
        stderr);
    return kFailure;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return kFailure;
}

int CommandNew(const std::vector<std::string>& args) {
    if (args.size() != 1) return Usage();
    vemo::CVemoDoc doc;
    const vemo::IoStatus io = vemo::SaveDocument(doc, args[0]);
    return io.ok() ? 0 : Fail(io.message);
}

int CommandInfo(const std::vector<std::string>& args) {
    if (args.size() != 1) return Usage();
    vemo::DocumentLoad loaded = vemo::OpenDocument(args[0]);
    if (!loaded.document) return Fail(loaded.message);
    std::printf("%s\n", vemo::DocumentInfoJson(*loaded.document).c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "new") return CommandNew(args);
    if (command == "info") return CommandInfo(args);
    return Usage();
}
