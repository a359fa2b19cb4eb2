#pragma once

#include <optional>

#include <QString>
#include <QStringList>

// Which steps the main window offers: the step labels 1 to lastStep, the protocol step buttons from top 200 on,
// 44 pixels apart, and the update button at updateTop. The Tools row follows the update button.
struct StepLayout {
    int lastStep = 3;
    QStringList buttons;
    int updateTop = 200;
    bool scanButton = false;  // the M-Bus scan button, at its own place beside the project frame
};

// The layout of a product type; none for the models whose window keeps its design-time geometry.
std::optional<StepLayout> stepLayoutOf(int productType);
// The layout of the programmable unit (type 300), by the protocol chosen in its general parameters (an empty text
// when no project is open or its general-parameter file is missing).
StepLayout programmableUnitLayout(const QString &protocol);

// Every button that a layout may show; hidden before each layout.
const QStringList &optionalStepButtons();
