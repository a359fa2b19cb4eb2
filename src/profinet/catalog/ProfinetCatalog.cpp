#include "profinet/catalog/ProfinetCatalog.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>

#include "profinet/gsdml/TGSDML.h"
#include "profinet/network/TParametersGroup.h"

namespace {

template<class Item, class Text>
Item *search(const std::vector<std::unique_ptr<Item>> &list, const QString &name, Text &&text)
{
    const auto found = std::find_if(
        list.begin(), list.end(), [&](const std::unique_ptr<Item> &item) { return text(*item) == name; });
    return found == list.end() ? nullptr : found->get();
}

template<class Item> Item &appended(std::vector<std::unique_ptr<Item>> &list)
{
    list.push_back(std::make_unique<Item>());
    return *list.back();
}

// The position of the item of that name in the list; a new item of that name is appended when there is none.
template<class Item>
std::size_t foundOrAppended(std::vector<std::unique_ptr<Item>> &list, QString Item::*name, const QString &text)
{
    const auto found = std::find_if(
        list.begin(), list.end(), [&](const std::unique_ptr<Item> &item) { return (*item).*name == text; });
    if (found != list.end())
        return std::size_t(found - list.begin());
    appended(list).*name = text;
    return list.size() - 1;
}

// The group node at that position of the tree's list, which keeps its groups in the order of the catalogue's list;
// appended when it is the next one.
CatalogTreeNode &groupAt(std::vector<CatalogTreeNode> &nodes, std::size_t position, const QString &caption)
{
    if (position == nodes.size())
        nodes.push_back(CatalogTreeNode {caption, {}, nullptr});
    return nodes[position];
}

// The group node of that caption among nodes[first..], added at the end when there is none.
CatalogTreeNode &group(std::vector<CatalogTreeNode> &nodes, std::size_t first, const QString &caption)
{
    const auto found = std::find_if(nodes.begin() + std::ptrdiff_t(first), nodes.end(),
        [&](const CatalogTreeNode &node) { return !node.leaf && node.caption == caption; });
    if (found != nodes.end())
        return *found;
    nodes.push_back(CatalogTreeNode {caption, {}, nullptr});
    return nodes.back();
}

// The access points of one description under its product family node, in their order: categories and
// sub-categories are the description's own, so two descriptions that share a caption get a node each.
void addEntry(CatalogTreeNode &family, const TCat_GSDML &entry)
{
    const TGSDML &gsdml = *entry.GSDML;
    const TDeviceAccessPointList *accessPoints = gsdml.ProfileBody.ApplicationProcess.DeviceAccessPointList.get();
    if (!accessPoints)
        return;
    const std::size_t first = family.children.size();
    for (const TDeviceAccessPointItem &accessPoint : accessPoints->DevAccPointItemList) {
        const TModuleInfo &info = accessPoint.ModuleInfo;
        auto leaf = std::make_unique<CatalogLeaf>();
        leaf->entry = &entry;
        leaf->FModuleNameID = QString::fromStdString(info.Name);
        leaf->FModuleName = gsdmlText(gsdml, info.Name);
        leaf->FCategoryRef = info.CategoryRef.empty() ? QString() : gsdmlText(gsdml, info.CategoryRef);
        leaf->caption = leaf->FModuleName + QStringLiteral(" (") + gsdml.FGSDML_FileName + QStringLiteral(")");
        CatalogTreeNode node {leaf->caption, {}, std::move(leaf)};
        if (info.CategoryRef.empty()) {
            family.children.push_back(std::move(node));
            continue;
        }
        CatalogTreeNode &category = group(family.children, first, node.leaf->FCategoryRef);
        if (info.SubCategory1Ref.empty())
            category.children.push_back(std::move(node));
        else
            group(category.children, 0, gsdmlText(gsdml, info.SubCategory1Ref)).children.push_back(std::move(node));
    }
}

} // namespace

TCat_GSDML *TCat_ProductFamily::SearchGSDML(const QString &fileName) const
{
    return search(GSDML_List, fileName, [](const TCat_GSDML &entry) { return entry.GSDML->FGSDML_FileName; });
}

TCat_ProductFamily *TCat_Vendor::SearchProductFamily(const QString &name) const
{
    return search(ProductFamily_List, name, [](const TCat_ProductFamily &family) { return family.FProductFamily; });
}

TCat_Vendor *TCat_MainFamily::SearchVendor(const QString &name) const
{
    return search(Vendor_List, name, [](const TCat_Vendor &vendor) { return vendor.FVendor; });
}

TCat_MainFamily *SearchMainFamily(const TCatalogRoot &root, const QString &name)
{
    return search(root.MainFamilyList, name, [](const TCat_MainFamily &family) { return family.FMainFamily; });
}

bool Insert_GSDML_Catalog(TCatalogRoot &root, std::unique_ptr<TGSDML> gsdml)
{
    const TFamily &family = gsdml->ProfileBody.DeviceFunction.Family;
    const QString mainName = QString::fromStdString(family.MainFamily);
    const QString vendorName = QString::fromStdString(gsdml->ProfileBody.DeviceIdentity.VendorName);
    const QString familyName = QString::fromStdString(family.ProductFamily);

    const std::size_t mainAt = foundOrAppended(root.MainFamilyList, &TCat_MainFamily::FMainFamily, mainName);
    TCat_MainFamily &main = *root.MainFamilyList[mainAt];
    const std::size_t vendorAt = foundOrAppended(main.Vendor_List, &TCat_Vendor::FVendor, vendorName);
    TCat_Vendor &vendor = *main.Vendor_List[vendorAt];
    const std::size_t productAt
        = foundOrAppended(vendor.ProductFamily_List, &TCat_ProductFamily::FProductFamily, familyName);
    TCat_ProductFamily &product = *vendor.ProductFamily_List[productAt];
    // A family found, not made, when the file name is refused: nothing has changed.
    if (product.SearchGSDML(gsdml->FGSDML_FileName))
        return false;
    TCat_GSDML &entry = appended(product.GSDML_List);
    entry.GSDML = std::move(gsdml);

    CatalogTreeNode &mainNode = groupAt(root.tree, mainAt, mainName);
    CatalogTreeNode &vendorNode = groupAt(mainNode.children, vendorAt, vendorName);
    addEntry(groupAt(vendorNode.children, productAt, familyName), entry);
    return true;
}

QStringList catalogFiles(const QString &catalogDir)
{
    if (catalogDir.isEmpty())
        return {};
    const QDir folder(catalogDir);
    if (!folder.exists())
        return {};
    return folder.entryList(
        {QStringLiteral("GSDML*.xml")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
}

CatalogLoad loadCatalogFile(TCatalogRoot &root, const QString &catalogDir, const QString &fileName)
{
    // A read-only file is not taken, whoever runs the program.
    if (!(QFileInfo(QDir(catalogDir).filePath(fileName)).permissions() & QFileDevice::WriteOwner))
        return {0, 1};
    auto gsdml = std::make_unique<TGSDML>();
    if (!gsdml->Decode_GSDML(catalogDir + QDir::separator(), fileName))
        return {0, 1};
    return Insert_GSDML_Catalog(root, std::move(gsdml)) ? CatalogLoad {1, 0} : CatalogLoad {0, 1};
}
