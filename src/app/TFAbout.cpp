/*
 * Shows which product is running and leads to its web page. build creates the controls and the
 * fixed captions, and FormShow fills in the texts that depend on the product table and the
 * settings, so it needs the controls from build. The picture and the web address share one click
 * handler, which opens the page through the platform.
 */
#include "app/TFAbout.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QUrl>

#include "common/ClickableLabel.h"
#include "common/PlaceControl.h"
#include "common/ProductIdentity.h"
#include "common/ProgramState.h"
#include "platform/Platform.h"

namespace {

// Serves the captions that are written once; no pointer is kept, since nothing changes them later.
void placeFixedLabel(QWidget *window, const char *name, int left, int top, const QString &text)
{
    auto *label = placeControl<QLabel>(window, name, left, top);
    label->setText(text);
    label->adjustSize();
}

} // namespace

TFAbout::TFAbout(QWidget *parent) : AppWindow(parent)
{
    setObjectName(QStringLiteral("FAbout"));
    setWindowTitle(QStringLiteral("About..."));
    // The software of type 5 has a wider window, with the web address further right.
    setClientSize(state().Product_Type == 5 ? 455 : 425, 148);
}

void TFAbout::build()
{
    Image2 = placeControl<ClickableLabel>(this, "Image2", 32, 24);
    Label2 = placeControl<QLabel>(this, "Label2", 128, 39);
    Label9 = placeControl<QLabel>(this, "Label9", 240, 62);
    Label10 = placeControl<QLabel>(this, "Label10", 240, 77);
    Label12 = placeControl<QLabel>(this, "Label12", 240, 93);
    // For type 5 the address moves right by 30 pixels, from 316 to 346, just as the window grows
    // from 425 to 455.
    Label4 = placeControl<ClickableLabel>(this, "Label4", state().Product_Type == 5 ? 346 : 316, 131);
    placeFixedLabel(this, "Label1", 128, 24, QStringLiteral("Software Tessaran "));
    placeFixedLabel(this, "Label6", 128, 62, QStringLiteral("Software Code : "));
    placeFixedLabel(this, "Label3", 128, 77, QStringLiteral("Version :"));
    placeFixedLabel(this, "Label8", 128, 93, QStringLiteral("Document Code :"));

    Image2->resize(81, 81);
    Image2->setScaledContents(true);

    auto *ok = placeControl<QPushButton>(this, "LbButton1", 32, 115);
    ok->setText(QStringLiteral("OK"));
    ok->resize(81, 22);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(Image2, &ClickableLabel::clicked, this, &TFAbout::Label4Click);
    connect(Label4, &ClickableLabel::clicked, this, &TFAbout::Label4Click);
}

void TFAbout::FormShow()
{
    // The standard icon is set only while there is no picture, so later showings keep the one
    // already there.
    if (Image2->pixmap().isNull())
        Image2->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(81, 81));
    const ProgramState &st = state();
    const ProductRow &row = Product_Table(st.Product_Type);
    // Each label is sized again after its text is set, because the labels are placed by
    // coordinates and no layout does it for them.
    for (const auto &[label, text] : {std::pair{Label2, row.description}, {Label9, row.softwareCode},
                                      {Label10, row.version}, {Label12, row.manualCode},
                                      {static_cast<QLabel *>(Label4), st.Settings.makerWebHost()}}) {
        label->setText(text);
        label->adjustSize();
    }
}

void TFAbout::Label4Click()
{
    const ProgramState &st = state();
    // The software code from the product table selects the page on the maker's web server.
    platform().openUrl(QUrl(productPageUrl(st.Settings.makerWebServer, Product_Table(st.Product_Type).softwareCode)));
}
