#pragma once

#include <QList>
#include <QString>

// One row of the product identity table: everything that names one converter model.
struct ProductRow {
    int type = 0;
    QString description;   // fixed English name, " - Converter" included where the model has it
    QString softwareCode;  // QXS + type in three digits
    QString manualCode;    // QXM + type in three digits
    QString hardwareCode;  // QXH + type in three digits
    QString version;       // "1.000" or "1.001"
};

// The 94 product types in ascending order: 0-27, 100-131, 200-231, 300 and 400.
const QList<int> &productTypes();
bool isProductType(int type);

// The row of a product type; the type must be one of productTypes().
const ProductRow &Product_Table(int type);

// The main window's title: "Brivex - Configurator ", the software code, " - ", the description without its
// " - Converter", and a closing blank.
QString mainCaptionOf(int type);

// The maker's product page for a model, on the maker's web server (scheme and host).
QString productPageUrl(const QString &webServer, const QString &softwareCode);
