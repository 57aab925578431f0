// vemo-cli end to end, without Qt: exit statuses, stdout and stderr of its verbs on sound and
// damaged cards. Built also under the sanitizers.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "io/document_file.h"
#include "io/xml_export.h"
#include "model/document.h"
#include "model/layer_operations.h"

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
    EXPECT_TRUE(doc.AppendLayer(std::make_unique<CLayer>()));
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

// convert: any round trip can be checked from the shell; a failure leaves the output alone.
TEST_F(CliTest, ConvertRoundTripsThroughEveryCardFormat) {
    CVemoDoc doc;
    doc.SetTitle("Carré #B");
    auto thread = std::make_unique<CVemoThread>(4);
    thread->AddPin(CPin(100, -200, kPinPicotLeft, 2, false));
    thread->AddPin(CPin(300, -250, kPinDirect, 0, false));
    doc.Layer(0).AddThread(std::move(thread));
    EXPECT_TRUE(doc.AppendLayer(std::make_unique<CLayer>()));
    ASSERT_TRUE(SaveDocument(doc, Path("a.vemo")).ok());
    const CliRun info = Cli({"info", Path("a.vemo")});
    ASSERT_EQ(info.status, 0);

    EXPECT_EQ(Cli({"convert", Path("a.vemo"), Path("b.vemo")}).status, 0);
    EXPECT_EQ(Cli({"info", Path("b.vemo")}).out, info.out);
    const CliRun toXml = Cli({"convert", Path("b.vemo"), Path("c.xml")});
    EXPECT_EQ(toXml.status, 0) << toXml.err;
    const CliRun fromXml = Cli({"convert", Path("c.xml"), Path("d.vemo")});
    EXPECT_EQ(fromXml.status, 0) << fromXml.err;
    // The XML import brings layers into a new card; the page and title stay the new card's.
    const auto layersOf = [](const std::string& json) {
        return json.substr(json.find("\"bobbins\""));
    };
    EXPECT_EQ(layersOf(Cli({"info", Path("d.vemo")}).out), layersOf(info.out));

    WriteBytes(Path("kept.vemo"), Bytes{1, 2, 3});
    struct Failure {
        std::vector<std::string> args;
        std::string message;
    };
    const Failure failures[] = {
        {{"convert", Path("absent.vemo"), Path("kept.vemo")}, ""},
        {{"convert", Path("a.vemo"), Path("out.doc")},
         "Format de sortie inconnu : utilisez .vemo, .xml, .pdf, .svg ou .png.\n"},
        {{"convert", Path("c.xml"), Path("no/such/folder/out.vemo")}, ""},
    };
    for (const Failure& f : failures) {
        const CliRun run = Cli(f.args);
        EXPECT_EQ(run.status, 2) << f.args[2];
        EXPECT_FALSE(run.err.empty());
        if (!f.message.empty()) {
            EXPECT_EQ(run.err, f.message);
        }
    }
    EXPECT_EQ(ReadText(Path("kept.vemo")), std::string("\1\2\3"));
    EXPECT_FALSE(fs::exists(Path("out.doc")));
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
        auto thread =
            std::make_unique<CVemoThread>(2, std::vector<CPin>(kPins, CPin(1, -1, 0, 0, false)));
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

// Memory stays a small multiple of what a file holds, and a large file that is not a card is
// refused from its first bytes: both within a limit smaller than the old peaks.
TEST_F(CliTest, LargeFilesStayWithinBoundedMemory) {
    const long limitKiB = 180 * 1024;
    {
        // 256 MB that cannot begin a card.
        std::ofstream out(Path("junk.vemo"), std::ios::binary);
        const std::string block(1 << 20, 'A');
        for (int i = 0; i < 256; ++i) out.write(block.data(), std::streamsize(block.size()));
    }
    const CliRun junk = Cli({"info", Path("junk.vemo")}, limitKiB);
    fs::remove(Path("junk.vemo"));
    EXPECT_EQ(junk.status, 2);
    EXPECT_EQ(junk.err, "Format de fichier inattendu.\n");

    // A million empty layers (24 MB): the first eight are read, the rest reported.
    CVemoDoc doc;
    Bytes contents = WriteDocument(doc);
    const std::string name = "CLayer";
    const size_t layerAt = static_cast<size_t>(std::search(contents.begin(), contents.end(),
                                                           name.begin(), name.end()) -
                                               contents.begin()) +
                           name.size();
    const Bytes layerRecord(contents.begin() + layerAt, contents.end());
    Bytes many(contents.begin(), contents.begin() + layerAt - 14);  // up to the layer count
    constexpr uint32_t kLayers = 1'000'000;
    many.insert(many.end(), {0xFF, 0xFF, kLayers & 0xFF, (kLayers >> 8) & 0xFF,
                             (kLayers >> 16) & 0xFF, kLayers >> 24});
    many.insert(many.end(), contents.begin() + layerAt - 12, contents.end());  // first layer
    for (uint32_t i = 1; i < kLayers; ++i) {
        many.insert(many.end(), {0x01, 0x80});  // a new object of class index 1, CLayer
        many.insert(many.end(), layerRecord.begin(), layerRecord.end());
    }
    WriteBytes(Path("layers.vemo"), many);
    const CliRun layers = Cli({"info", Path("layers.vemo")}, limitKiB);
    EXPECT_EQ(layers.status, 0) << layers.err;
    EXPECT_EQ(layers.err,
              "Une partie du fichier n'a pas pu être lue : le fichier annonce 1000000 calques, 8 "
              "ont pu être lus.\n");
}
#endif

// A card of `layers` layers, layer i with canvas density 40 + i and a thread of two pins.
std::unique_ptr<CVemoDoc> LayeredCard(int layers) {
    auto doc = std::make_unique<CVemoDoc>();
    for (int i = 0; i < layers; ++i) {
        if (i > 0) AddNewLayer(*doc);
        doc->ActiveLayer().SetCanvasDensity(40 + i);
        auto t = std::make_unique<CVemoThread>(2);
        t->AddPin(CPin(100 + i, -100, 0, 0, false));
        t->AddPin(CPin(200, -300, 4, 2, true));
        doc->ActiveLayer().AddThread(std::move(t));
    }
    return doc;
}

TEST_F(CliTest, ExportXmlWritesWhatTheEditorExports) {
    ASSERT_TRUE(SaveDocument(*LayeredCard(2), Path("carte.vemo")).ok());
    const DocumentLoad card = OpenDocument(Path("carte.vemo"));
    ASSERT_TRUE(card.document);
    struct Case {
        std::vector<std::string> flags;
        XmlExportOptions options;
    };
    XmlExportOptions xsd;
    xsd.kinds = {false, true, false, false, true};
    xsd.schemaKind = kSchemaXsd;
    xsd.schemaUrl = "vemo200.xsd";
    xsd.styleSheet = true;
    xsd.styleSheetUrl = "http://example.org/v.xsl";
    XmlExportOptions xdr;
    xdr.schemaKind = kSchemaXdr;
    xdr.schemaUrl = "schemas/v.xdr";
    XmlExportOptions none;
    none.schema = false;
    const Case cases[] = {
        {{}, XmlExportOptions{}},
        {{"--no-threads", "--patterns", "--no-fillers", "--no-tallies", "--transformations",
          "--schema", "xsd", "--stylesheet", "http://example.org/v.xsl"},
         xsd},
        {{"--schema-url", "schemas/v.xdr", "--schema", "xdr"}, xdr},
        {{"--schema", "none"}, none},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"export-xml", Path("carte.vemo"), Path("carte.xml")};
        args.insert(args.end(), c.flags.begin(), c.flags.end());
        const CliRun run = Cli(args);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(ReadText(Path("carte.xml")), ExportXmlText(*card.document, c.options));
    }
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--schema", "rng"}, {"--schema"}, {"--threads"}}) {
        std::vector<std::string> args = {"export-xml", Path("carte.vemo"), Path("autre.xml")};
        args.insert(args.end(), bad.begin(), bad.end());
        const CliRun run = Cli(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("usage"), std::string::npos);
        EXPECT_FALSE(fs::exists(Path("autre.xml")));
    }
}

TEST_F(CliTest, ImportXmlMakesACardOrAppendsToOne) {
    const std::string xml = Path("trois.xml");
    { std::ofstream(xml, std::ios::binary) << ExportXmlText(*LayeredCard(3), XmlExportOptions{}); }
    // A new card holding the file's layers alone.
    CliRun run = Cli({"import-xml", xml, Path("neuve.vemo")});
    ASSERT_EQ(run.status, 0) << run.err;
    DocumentLoad made = OpenDocument(Path("neuve.vemo"));
    ASSERT_TRUE(made.document);
    ASSERT_EQ(made.document->LayerCount(), 3);
    EXPECT_EQ(made.document->Layer(0).CanvasDensity(), 40);
    EXPECT_EQ(made.document->Layer(2).Threads().size(), 1u);
    run = Cli({"info", xml});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\"canvasDensity\": 42"), std::string::npos) << run.out;

    // Appended to a card of seven layers: one fits, the others are named.
    ASSERT_TRUE(SaveDocument(*LayeredCard(7), Path("carte.vemo")).ok());
    run = Cli({"import-xml", xml, "--into", Path("carte.vemo")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err,
              "2 calques du document XML n'ont pas été importés : une carte a au plus 8 "
              "calques.\n");
    DocumentLoad card = OpenDocument(Path("carte.vemo"));
    ASSERT_TRUE(card.document);
    ASSERT_EQ(card.document->LayerCount(), 8);
    EXPECT_EQ(card.document->Layer(7).CanvasDensity(), 40);

    // A full card takes nothing and is left as it was; so is one given a bad file.
    const std::string before = ReadText(Path("carte.vemo"));
    run = Cli({"import-xml", xml, "--into", Path("carte.vemo")});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(ReadText(Path("carte.vemo")), before);
    std::ofstream(Path("mauvais.xml")) << "<vemo><layers><layer outlineType=\"0\" /></layers>";
    run = Cli({"import-xml", Path("mauvais.xml"), "--into", Path("carte.vemo")});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.rfind("Erreur pendant le chargement.", 0), 0u) << run.err;
    EXPECT_EQ(ReadText(Path("carte.vemo")), before);
    run = Cli({"import-xml", Path("mauvais.xml"), Path("rien.vemo")});
    EXPECT_EQ(run.status, 2);
    EXPECT_FALSE(fs::exists(Path("rien.vemo")));
}

}  // namespace
}  // namespace vemo
