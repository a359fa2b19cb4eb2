#pragma once

#include <QIcon>

// The pictures of the main window's Information, Options and Close buttons, drawn rather than loaded so that the
// window comes up without decoding picture files.
QIcon informationPicture();
QIcon optionsPicture();
QIcon closePicture();
