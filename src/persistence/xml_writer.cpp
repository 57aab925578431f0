#include "persistence/xml_writer.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <span>

#include "persistence/atomic_file.h"
#include "persistence/cp1252.h"

namespace vemo {

void XmlWriter::Line(int level, std::string_view utf8Text) {
    if (level > 0) bytes_.append(static_cast<size_t>(level), '\t');
    bytes_ += Utf8ToCp1252(utf8Text);
}

void XmlWriter::Raw(std::string_view utf8Text) {
    bytes_ += Utf8ToCp1252(utf8Text);
}

bool XmlWriter::SaveTo(const std::string& path, std::string& error) const {
    const int err = WriteFileAtomically(
        path, std::span(reinterpret_cast<const uint8_t*>(bytes_.data()), bytes_.size()));
    if (err == 0) {
        error.clear();
        return true;
    }
    switch (err) {
        case ENOENT:
        case ENOTDIR:
        case EISDIR:
        case ENAMETOOLONG:
            error =
                Format("Impossible de créer le fichier « %s » : chemin introuvable.", path.c_str());
            break;
        case EACCES:
        case EPERM:
        case EROFS:
            error = Format(
                "Impossible d'écrire sur %s, il est en lecture seule ou en cours "
                "d'utilisation.",
                path.c_str());
            break;
        case ENOSPC:
        case EDQUOT:
            error = "Le lecteur de disque de destination est plein.";
            break;
        default:
            error = Format("Impossible d'écrire le fichier « %s ».", path.c_str());
            break;
    }
    return false;
}

std::string Format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    va_list again;
    va_copy(again, args);
    const int size = std::vsnprintf(nullptr, 0, fmt, args);
    va_end(args);
    std::string out;
    if (size > 0) {
        out.resize(static_cast<size_t>(size));
        // vsnprintf writes a terminator; std::string keeps room for it past size().
        std::vsnprintf(out.data(), out.size() + 1, fmt, again);
    }
    va_end(again);
    return out;
}

std::string XmlEscape(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (char c : utf8) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                out += c;
                break;
        }
    }
    return out;
}

}  // namespace vemo
