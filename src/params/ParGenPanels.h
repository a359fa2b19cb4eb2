#pragma once

#include <QList>
#include <QString>

#include "common/TypedEntry.h"

// The general-parameters window as designed: its 22 category panels and, in each, every control with its place,
// its texts and its entry properties. The window builds its panels from these tables; its layout routines then
// move and hide rows as the model and the user's choices ask.

// The row grid of every panel: rows 28 px apart from the first label top; a row's label at the left edge, an edit or
// combo box raised a little above its label.
namespace PanelGrid {
constexpr int LabelLeft = 14;
constexpr int FirstRowTop = 12;
constexpr int RowPitch = 28;
constexpr int FieldRaise = 3;
// The label top of designed row n, counted from 0.
constexpr int rowTop(int row)
{
    return FirstRowTop + row * RowPitch;
}
} // namespace PanelGrid

enum class PanelControlKind {
    Label,       // a row's caption, or a title inside a panel
    Dot,         // the "." between two octet edits
    Edit,        // a one-line edit (octet edits included)
    RichEdit,    // a one-line rich edit holding a certificate or key file name
    TextBlock,   // the read-only multi-line field of the public key
    ComboBox,    // a drop-down list that cannot be typed into; its items are those of its key in ParGen.xml
    CheckBox,
    Button,
};

struct PanelControl {
    const char *name;  // the control's name, also its object name; for the controls bound to ParGen.xml the key
                       // table's control name
    PanelControlKind kind;
    int left;
    int top;
    int width;
    int height;
    int captionText = -1;  // text number of the caption (labels, check boxes, buttons); -1 for none: a Dot shows
                           // ".", a button without one is a "..." button
    int hintText = -1;     // text number of the hint; -1 for none
    int maxLength = 0;     // the most characters that can be typed; 0 for no limit
    bool lowerCase = false;  // typed letters are turned into lower case
    bool masked = false;     // passwords and PINs
    int altCaptionText = -1;  // a label that the layout switches between two texts: the other one; -1 for none
    TypedEntry entry = TypedEntry::AnyText;  // what an edit takes while the user types
};

struct PanelDefinition {
    const char *name;  // e.g. "CP_Ethernet_Interfaces"
    bool gatewaySide;  // in the group of tab 0 (CPG_MQTT), else of tab 1 (CPG)
    int captionText;   // the panel's caption without its number
    int designedHeight;
    QList<PanelControl> controls;
};

// The 22 panels in the order of the window.
const QList<PanelDefinition> &parGenPanels();

// The "..." buttons of the window and the fields they fill with the name of a file copied into the project.
struct CertificateButton {
    const char *button;
    const char *field;
};
const QList<CertificateButton> &certificateButtons();
