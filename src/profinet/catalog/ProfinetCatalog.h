#pragma once

#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include "profinet/gsdml/TGSDML.h"

// The catalogue of device descriptions: every description filed under its main family, vendor and product family,
// each list in the order its items were first filed. The catalogue owns the decoded descriptions; nothing is ever
// removed from it.

struct TCat_GSDML {
    std::unique_ptr<TGSDML> GSDML;
};

struct TCat_ProductFamily {
    QString FProductFamily;
    std::vector<std::unique_ptr<TCat_GSDML>> GSDML_List;

    // The first entry whose description has that file name (letter case counts), or none.
    TCat_GSDML *SearchGSDML(const QString &fileName) const;
};

struct TCat_Vendor {
    QString FVendor;
    std::vector<std::unique_ptr<TCat_ProductFamily>> ProductFamily_List;

    TCat_ProductFamily *SearchProductFamily(const QString &name) const;
};

struct TCat_MainFamily {
    QString FMainFamily;
    std::vector<std::unique_ptr<TCat_Vendor>> Vendor_List;

    TCat_Vendor *SearchVendor(const QString &name) const;
};

// One access point of a filed description, as the catalogue window offers it.
struct CatalogLeaf {
    const TCat_GSDML *entry = nullptr;
    QString FModuleNameID; // the access point's name as stored (a text id)
    QString FModuleName; // that name translated
    QString FCategoryRef; // its category translated; empty without one
    QString caption; // the name and, in brackets, the description's file name
};

// A node of the catalogue's tree: a group (family, vendor, category, sub-category) with its children, or a leaf.
struct CatalogTreeNode {
    QString caption;
    std::vector<CatalogTreeNode> children;
    std::unique_ptr<CatalogLeaf> leaf;
};

struct TCatalogRoot {
    std::vector<std::unique_ptr<TCat_MainFamily>> MainFamilyList;
    // The tree the catalogue window shows, grown with every description filed: main families, vendors, product
    // families; under each product family the access points of its descriptions, directly when they have no
    // category, else under a node of their category (one per description) and, with a sub-category, under a node of
    // that. Its groups are in the order of the lists above.
    std::vector<CatalogTreeNode> tree;
};

TCat_MainFamily *SearchMainFamily(const TCatalogRoot &root, const QString &name);

// Files a decoded description and adds its access points to the tree; false, changing nothing, when its product
// family already holds a description of the same file name.
bool Insert_GSDML_Catalog(TCatalogRoot &root, std::unique_ptr<TGSDML> gsdml);

struct CatalogLoad {
    int filed = 0;
    // Files that are read-only, did not decode, or were refused as a second file of that name in their product
    // family.
    int skipped = 0;
};

// The description files of the catalogue folder: "GSDML*.xml" in any letter case, sorted by name without regard to
// case. An empty folder name is no folder.
QStringList catalogFiles(const QString &catalogDir);
// Decodes and files the folder's descriptions; stops early when interrupted() turns true.
template<class Interrupted>
CatalogLoad Load_Catalog(TCatalogRoot &root, const QString &catalogDir, Interrupted &&interrupted);
CatalogLoad loadCatalogFile(TCatalogRoot &root, const QString &catalogDir, const QString &fileName);

template<class Interrupted>
CatalogLoad Load_Catalog(TCatalogRoot &root, const QString &catalogDir, Interrupted &&interrupted)
{
    CatalogLoad load;
    for (const QString &name : catalogFiles(catalogDir)) {
        if (interrupted())
            break;
        const CatalogLoad one = loadCatalogFile(root, catalogDir, name);
        load.filed += one.filed;
        load.skipped += one.skipped;
    }
    return load;
}
