#include "profinet/TFPROFINETCatalog.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QTreeView>

#include "common/AtomicFile.h"
#include "common/BusyWait.h"
#include "common/Messages.h"
#include "common/PlaceControl.h"
#include "common/PlainToolTip.h"
#include "common/ProgramState.h"
#include "common/XmlFile.h"
#include "platform/Platform.h"
#include "profinet/CatalogTreeModel.h"

namespace {

constexpr int ClientWidth = 800;
constexpr int ClientHeight = 500;
constexpr int TreeTop = 72;
constexpr int TreeIndent = 19;

// A file that cannot be read as XML, and why. A file that is no usable description. The overwrite question. A copy
// into the catalogue folder that failed. Files of the folder that the load left out.
constexpr int DamagedText = 2208;
constexpr int NotUsableText = 2209;
constexpr int OverwriteText = 2210;
constexpr int CopyFailedText = 2211;
constexpr int SkippedFilesText = 2212;
// OK without a device chosen: a group, or nothing, is chosen.
constexpr int NoDeviceText = 2213;

} // namespace

TFPROFINETCatalog::TFPROFINETCatalog(QWidget *parent, CatalogueSource catalogue)
    : TitledDialog(parent, "FPROFINETCatalog", Frame::withButtonRow(ClientWidth, ClientHeight),
        {2200, 2201, 2202, 2204, 2203, 2205}),
      m_catalogue(std::move(catalogue))
{
    connect(Btn_OK, &QPushButton::clicked, this, &TFPROFINETCatalog::Btn_OKClick);
    applyTextsOnFirstShowing();
}

void TFPROFINETCatalog::build()
{
    TW_Catalog = placeControl<QTreeView>(this, "TW_Catalog", 16, TreeTop);
    TW_Catalog->setGeometry(16, TreeTop, ClientWidth - 32, Btn_OK->y() - TreeTop - 8);
    TW_Catalog->setHeaderHidden(true);
    TW_Catalog->setRootIsDecorated(false);
    TW_Catalog->setIndentation(TreeIndent);
    TW_Catalog->setUniformRowHeights(true);
    TW_Catalog->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree = new CatalogTreeModel(
        style()->standardIcon(QStyle::SP_DirIcon), style()->standardIcon(QStyle::SP_FileIcon), TW_Catalog);
    TW_Catalog->setModel(m_tree);
    connect(
        TW_Catalog->selectionModel(), &QItemSelectionModel::currentChanged, this, &TFPROFINETCatalog::TW_CatalogClick);
    // Return in the tree does what OK does.
    TW_Catalog->installEventFilter(this);
    Btn_AddDevice = placeControl<QPushButton>(this, "Btn_AddDevice", 0, Btn_OK->y());
    Btn_AddDevice->setGeometry((ClientWidth - Btn_OK->width()) / 2, Btn_OK->y(), Btn_OK->width(), Btn_OK->height());
    connect(Btn_AddDevice, &QPushButton::clicked, this, &TFPROFINETCatalog::Btn_AddDeviceClick);
}

void TFPROFINETCatalog::Set_Lang()
{
    setFrameTexts();
    if (!isBuilt())
        return;
    const LangStrings &texts = state().Lang_Strings;
    Btn_AddDevice->setText(texts.text(2206));
    Btn_AddDevice->setToolTip(plainToolTip(texts.text(2207)));
}

void TFPROFINETCatalog::FormShow()
{
    const LoadedCatalogue loaded = m_catalogue();
    // The catalogue keeps its tree up to date: it is shown once, and every later showing only starts without a
    // choice.
    if (loaded.root && m_tree->tree() != &loaded.root->tree)
        Show_Catalog(loaded.root);
    TW_Catalog->setCurrentIndex({});
    TW_CatalogClick();
    // Told once a run: the files stay left out until the next start.
    if (loaded.skippedFiles > 0 && !m_skippedFilesTold) {
        m_skippedFilesTold = true;
        showTextWith(MessageKind::Warning, SkippedFilesText, {QString::number(loaded.skippedFiles)});
    }
}

void TFPROFINETCatalog::Show_Catalog(const TCatalogRoot *root)
{
    m_tree->setTree(root ? &root->tree : nullptr);
    TW_Catalog->expandAll();
    TW_CatalogClick();
}

void TFPROFINETCatalog::TW_CatalogClick()
{
    Selected_GSDML = nullptr;
    Selected_Device_ID.clear();
    Selected_Device.clear();
    Selected_CategoryRef.clear();
    const CatalogLeaf *leaf = m_tree->leaf(TW_Catalog->currentIndex());
    if (!leaf)
        return;
    Selected_GSDML = leaf->entry->GSDML.get();
    Selected_Device_ID = leaf->FModuleNameID;
    Selected_Device = leaf->FModuleName;
    Selected_CategoryRef = leaf->FCategoryRef;
}

bool TFPROFINETCatalog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == TW_Catalog && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Btn_OKClick();
            return true;
        }
    }
    return TitledDialog::eventFilter(watched, event);
}

void TFPROFINETCatalog::Btn_OKClick()
{
    if (!Selected_GSDML) {
        showText(MessageKind::Error, NoDeviceText);
        return;
    }
    accept();
}

void TFPROFINETCatalog::Btn_AddDeviceClick()
{
    TCatalogRoot *root = m_catalogue().root;
    const QString catalogDir = state().Catalog_Dir;
    if (!root || catalogDir.isEmpty())
        return;
    const QString path = platform().getOpenFileName(
        {Btn_AddDevice->text(), catalogDir, {}, QStringLiteral("GSDML File (*.xml);;All File (*)")});
    if (path.isEmpty())
        return;
    const QFileInfo chosen(path);
    // Decoding and filing a large description takes a while.
    TGSDML check;
    const GsdmlDecodeResult checked
        = busyWhile([&] { return check.Decode_GSDML(chosen.absolutePath() + u'/', chosen.fileName()); });
    if (checked.outcome == GsdmlOutcome::Damaged) {
        showTextWith(MessageKind::Error, DamagedText,
            {QDir::toNativeSeparators(path), composedText(xmlDamageReason(checked.fault))});
        return;
    }
    if (!checked) {
        showText(MessageKind::Error, NotUsableText);
        return;
    }
    const QString target = QDir(catalogDir).filePath(chosen.fileName());
    const QFileInfo targetInfo(target);
    // A file chosen inside the catalogue folder is filed as it is: copying it onto itself would destroy it.
    const bool sameFile = targetInfo.exists() && targetInfo.canonicalFilePath() == chosen.canonicalFilePath();
    if (!sameFile) {
        if (targetInfo.exists()
            && showText(MessageKind::Error, OverwriteText, MessageButton::Yes | MessageButton::No)
                != MessageButton::Yes)
            return;
        if (!savedOrTold(busyWhile([&] { return replaceWithCopy(path, target); }), CopyFailedText, {}))
            return;
    }
    const BusyWait busy;
    auto gsdml = std::make_unique<TGSDML>();
    const TGSDML *added = nullptr;
    if (gsdml->Decode_GSDML(catalogDir + u'/', chosen.fileName())) {
        // The view lets go of the tree while it grows.
        m_tree->setTree(nullptr);
        const TGSDML *decoded = gsdml.get();
        if (Insert_GSDML_Catalog(*root, std::move(gsdml)))
            added = decoded;
    }
    Show_Catalog(root);
    // The device added is chosen and shown, wherever the tree files it.
    if (const QModelIndex device = added ? m_tree->firstLeafOf(added) : QModelIndex(); device.isValid()) {
        TW_Catalog->setCurrentIndex(device);
        TW_Catalog->scrollTo(device);
    }
}
