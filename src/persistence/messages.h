#pragma once

// The French messages of document reading and writing, shown as they stand.
namespace vemo {

// Every malformed document file.
inline constexpr char kUnexpectedFormatMessage[] = "Format de fichier inattendu.";
// A damaged card opened as far as it could be read; a detail follows the colon.
inline constexpr char kPartlyReadMessage[] = "Une partie du fichier n'a pas pu être lue : ";
// Any other failure while opening, or while saving.
inline constexpr char kOpenFailedMessage[] = "L'ouverture du document a échoué.";
inline constexpr char kSaveFailedMessage[] = "L'enregistrement du document a échoué.";
// A background image file that is not a Windows bitmap, or whose header lies about its bytes.
inline constexpr char kNotBmpMessage[] = "Ce n'est pas un fichier image BMP.";

}  // namespace vemo
