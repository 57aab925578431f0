#pragma once

class QObject;

namespace vemo {

// A maximised card window gives up its title bar, and Qt's MDI area then writes the main
// window's title as "<frame title> - [<card>]", unless the frame title already ends with
// "- [<card>]". The frame names the active card itself ("Mise en carte de dentelle -
// torchon.vemo"): these texts make Qt's pattern that same "<frame title> - <card>", so Qt finds
// the card already named and leaves the title alone. Installed for the application's life of
// `owner`.
void InstallMdiTitleTexts(QObject* owner);

}  // namespace vemo
