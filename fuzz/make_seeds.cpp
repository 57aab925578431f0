// Writes the starting corpus of the fuzz targets: small valid inputs of each reader, made by the
// program's own writers. Usage: make_seeds FOLDER (one subfolder per target).
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "io/document_file.h"
#include "io/xml_export.h"
#include "model/document.h"
#include "model/image.h"
#include "model/legacy_document.h"
#include "model/model_classes.h"
#include "persistence/archive.h"
#include "persistence/compound_file.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

namespace {

// Missing folders are created first, so any subfolder path may be given.
void Put(const fs::path& path, const void* data, size_t size) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(static_cast<const char*>(data), std::streamsize(size));
}

// A 2 x 2 24-bit bitmap file.
Bytes SmallBmp() {
    // 14 bytes of file header, 40 of info header and 16 of pixels: each row of 2 pixels of 3 bytes
    // is padded to 8 bytes, and there are 2 rows.
    Bytes b(14 + 40 + 16, 0);
    const auto put = [&](size_t at, uint32_t v) { vemo::StoreLe32(b.data() + at, v); };
    b[0] = 'B';
    b[1] = 'M';
    put(2, uint32_t(b.size()));
    // The pixels start right after both headers: 14 + 40 = 54.
    put(10, 54);
    put(14, 40);
    put(18, 2);
    put(22, 2);
    b[26] = 1;
    b[28] = 24;
    put(34, 16);
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    // Anything other than exactly one folder argument ends with status 2 and writes nothing.
    if (argc != 2) return 2;
    const fs::path root = argv[1];
    vemo::CVemoDoc doc;
    doc.SetTitle("Carré #F #B");
    auto thread = std::make_unique<vemo::CVemoThread>(4);
    // Four pins whose y goes down by 50 at each step, each with its own third and fourth values,
    // so the seed carries varied pin fields.
    for (int i = 0; i < 4; ++i)
        thread->AddPin(vemo::CPin(100 * i, -50 * i, uint32_t(i + 2), i, false));
    doc.Layer(0).AddThread(std::move(thread));
    auto image = std::make_unique<vemo::CImage>();
    const Bytes bmp = SmallBmp();
    image->LoadBmpBytes(bmp);
    doc.Layer(0).SetImage(std::move(image));
    // A second, empty layer; status 1 if the document refuses it, before any file is written.
    if (!doc.AppendLayer(std::make_unique<vemo::CLayer>())) return 1;

    const Bytes contents = vemo::WriteDocument(doc);
    Put(root / "archive" / "card", contents.data(), contents.size());
    // The same bare stream bytes as a compound target seed: a file whose first bytes are not a
    // compound file's.
    Put(root / "compound" / "raw", contents.data(), contents.size());
    const fs::path compound = root / "compound" / "card.vemo";
    fs::create_directories(compound.parent_path());
    // The stream is also wrapped in a real compound file, so the compound reader gets a valid
    // container.
    vemo::WriteContentsStream(compound.string(), contents);
    Put(root / "bmp" / "small.bmp", bmp.data(), bmp.size());

    vemo::CVemoOldDoc old;
    auto oldThread = std::make_unique<vemo::CVemoThread>(2);
    for (int i = 0; i < 3; ++i) oldThread->AddPin(vemo::CPin(60 * i, -40 * i, 0, 0, false));
    old.threads.push_back(std::move(oldThread));
    vemo::Archive ar(vemo::ModelClasses());
    // The 1.x card is serialized on its own, with no compound wrapper, as the legacy target reads
    // a bare stream.
    old.Serialize(ar);
    Put(root / "legacy" / "card", ar.Bytes().data(), ar.Bytes().size());

    // The XML seed is exported from the same two-layer document, with default options.
    const std::string xml = vemo::ExportXmlText(doc, vemo::XmlExportOptions{});
    Put(root / "xml" / "card.xml", xml.data(), xml.size());
    return 0;
}
