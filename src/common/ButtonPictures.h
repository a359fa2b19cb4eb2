#pragma once

#include <QIcon>

// The pictures of the main window's Information, Options and Close buttons, and the padlock that marks an encrypted
// meter, drawn rather than loaded so that the windows come up without decoding picture files.
QIcon informationPicture();
QIcon optionsPicture();
QIcon closePicture();
QIcon padlockPicture();
