/*
 * Loads XML with pugixml into a DomDocument and reads it through DomNode handles that throw
 * XmlImportError with a French message on any lookup or conversion failure. Load reads a bounded
 * regular file and hands its bytes to LoadFromString, which first converts text declared with a
 * Windows-1252 label to UTF-8. DomNode pairs a pugixml node with its document so that SelectNodes
 * can reach the document's cache of compiled XPath queries. Attribute text goes through local
 * parsers that imitate the Windows variant rules, and strings handed out pass through ValidUtf8.
 */
#include "persistence/dom.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <pugixml.hpp>
#include <unordered_map>

#include "persistence/cp1252.h"
#include "persistence/xml_writer.h"

namespace vemo {
namespace {

// Far beyond any card; keeps a hostile file from exhausting memory.
constexpr size_t kMaxXmlFileSize = size_t{512} << 20;

// The six blanks of the C locale; IsXmlBlank keeps only the four that XML counts as whitespace.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsXmlBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view Trim(std::string_view text, bool (*blank)(char) = IsBlank) {
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// The encoding named by the XML declaration, lower-cased; empty when there is none. A byte
// order mark or UTF-16 text has no ASCII "<?xml" at offset 0 and is left to pugixml.
std::string DeclaredEncoding(std::string_view bytes) {
    // Only an ASCII declaration at offset 0 is read, up to "?>" or 1024 bytes, whichever comes
    // first. For <?xml version="1.0" encoding='ISO-8859-1'?> the quoted value after the equals
    // sign comes back as "iso-8859-1"; a missing equals sign or closing quote gives an empty
    // result.
    if (!bytes.starts_with("<?xml")) return {};
    const std::string_view decl = bytes.substr(0, std::min(bytes.find("?>"), size_t{1024}));
    size_t at = decl.find("encoding");
    if (at == std::string_view::npos) return {};
    at += 8;
    while (at < decl.size() && IsBlank(decl[at])) ++at;
    if (at >= decl.size() || decl[at] != '=') return {};
    ++at;
    while (at < decl.size() && IsBlank(decl[at])) ++at;
    if (at >= decl.size() || (decl[at] != '"' && decl[at] != '\'')) return {};
    const size_t end = decl.find(decl[at], at + 1);
    if (end == std::string_view::npos) return {};
    return Lower(decl.substr(at + 1, end - at - 1));
}

// Labels that browsers decode as Windows-1252, ISO-8859-1 among them.
bool IsWindows1252Label(const std::string& label) {
    // Compared exactly, after DeclaredEncoding has lower-cased the label; a file without a
    // declaration matches none of these and is left to pugixml's detection.
    static constexpr const char* kLabels[] = {
        "iso-8859-1",   "iso8859-1", "iso88591", "iso_8859-1", "iso_8859-1:1987", "latin1",
        "latin-1",      "l1",        "cp819",    "ibm819",     "iso-ir-100",      "csisolatin1",
        "windows-1252", "cp1252",    "x-cp1252", "us-ascii",   "ascii",           "ansi_x3.4-1968"};
    return std::any_of(std::begin(kLabels), std::end(kLabels),
                       [&](const char* known) { return label == known; });
}

// The French phrase placed after the colon of LoadFromString's message; statuses not listed here
// read as an internal error.
const char* ParseStatusText(pugi::xml_parse_status status) {
    switch (status) {
        case pugi::status_out_of_memory:
            return "mémoire insuffisante";
        case pugi::status_unrecognized_tag:
            return "balise non reconnue";
        case pugi::status_bad_pi:
            return "déclaration ou instruction de traitement incorrecte";
        case pugi::status_bad_comment:
            return "commentaire incorrect";
        case pugi::status_bad_cdata:
            return "section CDATA incorrecte";
        case pugi::status_bad_doctype:
            return "déclaration de type de document incorrecte";
        case pugi::status_bad_pcdata:
            return "texte incorrect";
        case pugi::status_bad_start_element:
            return "balise ouvrante incorrecte";
        case pugi::status_bad_attribute:
            return "attribut incorrect";
        case pugi::status_bad_end_element:
            return "balise fermante incorrecte";
        case pugi::status_end_element_mismatch:
            return "la balise fermante ne correspond pas à la balise ouvrante";
        case pugi::status_no_document_element:
            return "aucun élément racine";
        default:
            return "erreur interne de l'analyseur";
    }
}

// Replaces what is not well-formed UTF-8 (stray bytes, overlong forms, surrogates) by U+FFFD,
// so that a file mislabelled as UTF-8 still gives the model valid strings.
std::string ValidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<uint8_t>(text[i]);
        const int extra = b < 0x80                ? 0
                          : b >= 0xC2 && b < 0xE0 ? 1
                          : b >= 0xE0 && b < 0xF0 ? 2
                          : b >= 0xF0 && b < 0xF5 ? 3
                                                  : -1;
        // Continuation bytes 0x80..0xBF and leads 0xC0, 0xC1 and 0xF5..0xFF start no sequence,
        // which rules out two-byte overlong forms and values past the four-byte range; a sequence
        // cut by the end of the text fails too.
        bool good = extra >= 0 && i + extra < text.size();
        // 0x3F >> extra leaves the lead byte's payload: five bits for two bytes, four for three,
        // three for four.
        char32_t cp = extra <= 0 ? b : b & (0x3F >> extra);
        for (int k = 1; good && k <= extra; ++k) {
            const auto c = static_cast<uint8_t>(text[i + k]);
            good = (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Three-byte forms below 0x800 are overlong and 0xD800..0xDFFF are surrogates; four-byte
        // forms must lie in 0x10000..0x10FFFF. E0 80 80 decodes to 0 and fails.
        if (good && extra == 2) good = cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF);
        if (good && extra == 3) good = cp >= 0x10000 && cp <= 0x10FFFF;
        if (good) {
            out.append(text.substr(i, extra + 1));
            i += extra + 1;
        } else {
            // One U+FFFD per rejected lead byte, then the next byte is examined afresh: "\xC3("
            // becomes U+FFFD followed by "(".
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    return out;
}

// Decimal text to int32 the way the Windows variant conversion does it: blanks around, one
// sign, digits with an optional fraction that rounds half to even.
bool ParseInt32(std::string_view text, int32_t& value) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    uint64_t magnitude = 0;
    bool digits = false;
    size_t i = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        digits = true;
        // Accumulation stops once the magnitude passes 2^40, already beyond any int32 limit, so a
        // long digit string fails the range check instead of overflowing.
        if (magnitude <= (uint64_t{1} << 40)) magnitude = magnitude * 10 + (text[i] - '0');
    }
    int firstFraction = 0;
    bool restNonZero = false;
    if (i < text.size() && text[i] == '.') {
        // k marks the first fraction digit; only that digit and whether a later one is non-zero
        // decide the rounding.
        for (size_t k = ++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            digits = true;
            if (i == k) {
                firstFraction = text[i] - '0';
            } else if (text[i] != '0') {
                restNonZero = true;
            }
        }
    }
    // A sign alone, a lone point or trailing text such as "12px" fails; "5." and ".5" pass.
    if (!digits || i != text.size()) return false;
    // Rounds half to even on the magnitude: "2.5" gives 2, "3.5" gives 4, "2.51" gives 3, "-3.5"
    // gives -4.
    if (firstFraction > 5 || (firstFraction == 5 && (restNonZero || magnitude % 2 == 1))) {
        ++magnitude;
    }
    // The negative limit is one larger, so "-2147483648" converts while "2147483648" fails.
    const uint64_t limit = negative ? uint64_t{1} << 31 : (uint64_t{1} << 31) - 1;
    if (magnitude > limit) return false;
    value = negative ? static_cast<int32_t>(-static_cast<int64_t>(magnitude))
                     : static_cast<int32_t>(magnitude);
    return true;
}

bool ParseBool(std::string_view text, bool& value) {
    const std::string word = Lower(Trim(text));
    if (word == "true" || word == "false") {
        value = word == "true";
        return true;
    }
    // Any number: its magnitude does not matter, only whether a digit is not zero.
    std::string_view number = word;
    if (!number.empty() && (number.front() == '-' || number.front() == '+'))
        number.remove_prefix(1);
    bool digits = false;
    bool point = false;
    value = false;
    // A sign is accepted only before a number, so "-true" fails; "1e3" fails on the 'e', " -0.0 "
    // gives false and "0.5" gives true.
    for (char c : number) {
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            digits = true;
            value = value || c != '0';
        } else {
            return false;
        }
    }
    return digits;
}

}  // namespace

struct DomDocument::Impl {
    pugi::xml_document document;
    // Compiled queries by text; the readers use a handful of fixed paths many times over.
    std::unordered_map<std::string, std::unique_ptr<pugi::xpath_query>> queries;

    // Returns the cached compilation of xpath, compiling and storing it on first use; a syntax
    // error, or an expression that yields no node set such as "count(a)", becomes XmlImportError.
    const pugi::xpath_query& Query(const std::string& xpath) {
        auto found = queries.find(xpath);
        if (found != queries.end()) return *found->second;
        std::unique_ptr<pugi::xpath_query> query;
        try {
            query = std::make_unique<pugi::xpath_query>(xpath.c_str());
        } catch (const pugi::xpath_exception& e) {
            throw XmlImportError(Format("Expression XPath « %s » incorrecte (position %d).",
                                        xpath.c_str(), static_cast<int>(e.result().offset)));
        }
        if (query->return_type() != pugi::xpath_type_node_set) {
            throw XmlImportError(
                Format("L'expression XPath « %s » ne désigne pas des éléments.", xpath.c_str()));
        }
        // At 256 entries the map is emptied whole before the new query is stored, bounding memory;
        // references from earlier calls die then, and SelectNodes is done with its reference
        // before any further Query call.
        if (queries.size() >= 256) queries.clear();
        return *queries.emplace(xpath, std::move(query)).first->second;
    }
};

DomDocument::DomDocument() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr's deleter needs Impl complete, which it is only in this file.
DomDocument::~DomDocument() = default;

std::unique_ptr<DomDocument> DomDocument::LoadFromString(std::string_view xml, std::string& error) {
    std::string decoded;
    pugi::xml_encoding encoding = pugi::encoding_auto;
    // The whole buffer, declaration included, becomes UTF-8 and pugixml is told so, overriding the
    // declared label; decoded must outlive the parse and the line count below, both of which read
    // through xml.
    if (IsWindows1252Label(DeclaredEncoding(xml))) {
        decoded = Cp1252ToUtf8(xml);
        xml = decoded;
        encoding = pugi::encoding_utf8;
    }
    std::unique_ptr<DomDocument> result(new DomDocument());
    const pugi::xml_parse_result parsed =
        result->impl_->document.load_buffer(xml.data(), xml.size(), pugi::parse_default, encoding);
    if (!parsed) {
        // The parser's offset is clamped into the buffer and the line is one more than the
        // newlines before it: an error after two newlines reports ligne 3.
        const size_t offset =
            std::min(static_cast<size_t>(std::max<ptrdiff_t>(parsed.offset, 0)), xml.size());
        const auto line = 1 + std::count(xml.begin(), xml.begin() + offset, '\n');
        error = Format("Le document XML est mal formé (ligne %ld) : %s", static_cast<long>(line),
                       ParseStatusText(parsed.status));
        return nullptr;
    }
    // error ends empty exactly when a document is returned.
    error.clear();
    return result;
}

std::unique_ptr<DomDocument> DomDocument::Load(const std::string& path, std::string& error) {
    // O_NONBLOCK keeps the open from waiting on a FIFO; such a file, like any non-regular one,
    // then fails the S_ISREG test and is reported as unreadable.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = Format("Impossible d'ouvrir le fichier « %s ».", path.c_str());
        return nullptr;
    }
    struct stat info {};
    std::string bytes;
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    // A stated size over 512 MiB is refused before reading with its own message; a file that grows
    // past the bound during the read fails the loop's check and is reported as unreadable.
    if (ok && static_cast<uint64_t>(info.st_size) > kMaxXmlFileSize) {
        ::close(fd);
        error = Format("Le fichier « %s » est trop volumineux.", path.c_str());
        return nullptr;
    }
    // The size is only a hint: read to the end, within the bound.
    char buffer[65536];
    while (ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // An interrupted read is retried; end of file leaves ok set, a read error clears it.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        bytes.append(buffer, static_cast<size_t>(n));
        ok = bytes.size() <= kMaxXmlFileSize;
    }
    ::close(fd);
    // Every path after a successful open has closed the descriptor by here.
    if (!ok) {
        error = Format("Impossible de lire le fichier « %s ».", path.c_str());
        return nullptr;
    }
    return LoadFromString(bytes, error);
}

DomNode DomDocument::DocumentElement() const {
    return DomNode(this, impl_->document.document_element().internal_object());
}

std::string DomNode::NodeName() const {
    return pugi::xml_node(node_).name();
}

std::vector<DomNode> DomNode::SelectNodes(const std::string& xpath) const {
    const pugi::xpath_query& query = document_->impl_->Query(xpath);
    pugi::xpath_node_set found;
    try {
        found = query.evaluate_node_set(pugi::xml_node(node_));
    } catch (const pugi::xpath_exception&) {
        throw XmlImportError(Format("Expression XPath « %s » incorrecte.", xpath.c_str()));
    }
    // Sorting puts the set in document order; attribute and text results are dropped below, so
    // "./@id" yields an empty vector.
    found.sort();
    std::vector<DomNode> nodes;
    nodes.reserve(found.size());
    for (const pugi::xpath_node& item : found) {
        if (item.node().type() == pugi::node_element) {
            nodes.push_back(DomNode(document_, item.node().internal_object()));
        }
    }
    return nodes;
}

std::optional<DomNode> DomNode::SelectSingleNode(const std::string& xpath) const {
    // The whole set is evaluated and only its first element in document order kept.
    std::vector<DomNode> nodes = SelectNodes(xpath);
    if (nodes.empty()) return std::nullopt;
    return nodes.front();
}

// With several matches the first is returned; with none the error names the path and this node.
DomNode DomNode::RequireSingleNode(const std::string& xpath) const {
    std::optional<DomNode> node = SelectSingleNode(xpath);
    if (!node) {
        throw XmlImportError(
            Format("Elément « %s » introuvable sous « %s ».", xpath.c_str(), NodeName().c_str()));
    }
    return *node;
}

std::vector<DomNode> DomNode::ChildElements() const {
    std::vector<DomNode> children;
    for (pugi::xml_node child : pugi::xml_node(node_).children()) {
        if (child.type() == pugi::node_element) {
            children.push_back(DomNode(document_, child.internal_object()));
        }
    }
    return children;
}

bool DomNode::HasAttribute(const char* name) const {
    // An attribute present with an empty value still counts as present.
    return !pugi::xml_node(node_).attribute(name).empty();
}

const char* DomNode::RequireAttribute(const char* name) const {
    const pugi::xml_attribute attribute = pugi::xml_node(node_).attribute(name);
    if (attribute.empty()) {
        throw XmlImportError(
            Format("Attribut « %s » manquant dans l'élément « %s ».", name, NodeName().c_str()));
    }
    // The text lives in the document's memory and stays valid as long as the document.
    return attribute.value();
}

int32_t DomNode::GetInt(const char* name) const {
    const char* text = RequireAttribute(name);
    int32_t value = 0;
    // The rejected text goes through ValidUtf8 so the message itself stays valid UTF-8.
    if (!ParseInt32(text, value)) {
        throw XmlImportError(
            Format("Valeur « %s » de l'attribut « %s » de l'élément « %s » : nombre entier "
                   "attendu.",
                   ValidUtf8(text).c_str(), name, NodeName().c_str()));
    }
    return value;
}

int32_t DomNode::GetInt(const char* name, int32_t defaultValue) const {
    // Only an absent attribute takes the default; present text that does not convert throws.
    return HasAttribute(name) ? GetInt(name) : defaultValue;
}

bool DomNode::GetBool(const char* name) const {
    const char* text = RequireAttribute(name);
    bool value = false;
    if (!ParseBool(text, value)) {
        throw XmlImportError(
            Format("Valeur « %s » de l'attribut « %s » de l'élément « %s » : valeur booléenne "
                   "attendue.",
                   ValidUtf8(text).c_str(), name, NodeName().c_str()));
    }
    return value;
}

bool DomNode::GetBool(const char* name, bool defaultValue) const {
    return HasAttribute(name) ? GetBool(name) : defaultValue;
}

std::string DomNode::GetString(const char* name) const {
    return ValidUtf8(RequireAttribute(name));
}

std::string DomNode::GetString(const char* name, const std::string& defaultValue) const {
    return HasAttribute(name) ? GetString(name) : defaultValue;
}

std::string DomNode::Text() const {
    // Iterative walk: a hostile file may nest deeper than the stack allows recursion.
    const pugi::xml_node top(node_);
    std::string text;
    pugi::xml_node node = top.first_child();
    // Preorder walk of the subtree under top; it ends when the climb below returns to top, or at
    // once when top has no children.
    while (node && node != top) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
            text += node.value();
        }
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node != top && !node.next_sibling()) node = node.parent();
        if (node != top) node = node.next_sibling();
    }
    // Only the four XML blanks are trimmed, and only at the ends: "\n  x", "y" and "\n" from <a>\n
    // x<b>y</b>\n</a> give "xy".
    return ValidUtf8(Trim(text, IsXmlBlank));
}

}  // namespace vemo
