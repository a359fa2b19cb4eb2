/*
 * Moves the server's endpoint list between HTTP_REST_Server.xml and the grid's rows of texts.
 * Loading starts from fresh rows and fills them in document order; the first flaw swaps the result
 * for fresh rows and a fault text. Saving uses the same attribute table, so both directions rely
 * on its order matching HttpServerColumn.
 */
#include "services/HttpServerFile.h"

#include <span>

#include "common/XmlStreamWriter.h"

namespace {

// Why the file is damaged: it has no such element; a row has no such attribute.
constexpr int NoElementText = 1317;
constexpr int RowLacksText = 2599;

// The attributes of a row in the order of the data columns.
constexpr const char *kAttributes[] = {"Enable", "Endpoint", "Method", "Template", "Mnemonic"};

HttpServerFileRead damaged(const TextWith &fault)
{
    return {XmlRead::Damaged, freshHttpServerRows(), fault, 0};
}

} // namespace

QList<QStringList> freshHttpServerRows()
{
    return QList<QStringList>(HttpServerRows, QStringList {QStringLiteral("Y")});
}

HttpServerFileRead Load_HTTP_REST_Server(const QString &path)
{
    pugi::xml_document document;
    XmlFault fault;
    // Entries past the file's last element keep this fresh state, enabled and otherwise empty.
    HttpServerFileRead read {loadXmlFile(document, path, fault), freshHttpServerRows(), {}, 0};
    if (read.outcome == XmlRead::Damaged)
        return damaged(xmlDamageReason(fault));
    if (read.outcome == XmlRead::Missing)
        return read;
    const pugi::xml_node root = document.child("HTTP_REST_Server");
    if (!root)
        return damaged({NoElementText, {QStringLiteral("HTTP_REST_Server")}});
    int index = 0;
    for (const pugi::xml_node &element : root.children()) {
        if (element.type() != pugi::node_element)
            continue;
        // Elements beyond the list are counted but not examined, so a missing attribute in the
        // 513th does not make the file damaged.
        if (index == HttpServerRows) {
            ++read.rowsLeftOut;
            continue;
        }
        // After the increment index counts from 1, so a flaw in the first element is reported as
        // row 1.
        QStringList &row = read.rows[index++];
        const pugi::xml_attribute enable = element.attribute("Enable");
        row = {enable ? QString::fromUtf8(enable.value()) : QStringLiteral("Y")};
        for (const char *name : std::span(kAttributes).subspan(1)) {
            const pugi::xml_attribute value = element.attribute(name);
            if (!value)
                return damaged({RowLacksText, {QString::number(index), QString::fromLatin1(name)}});
            row.append(QString::fromUtf8(value.value()));
        }
    }
    return read;
}

SaveResult Save_HTTP_REST_Server(const QString &path, const QList<QStringList> &rows, int productType)
{
    XmlStreamWriter xml(path);
    xml.startElement("HTTP_REST_Server");
    for (const QStringList &row : savedEntries(rows, HttpServerColumn::Endpoint)) {
        xml.startElement("row");
        // Column counts from 0 here, in step with kAttributes and the texts of the row.
        for (int column = 0; column < HttpServerColumn::Count; ++column)
            xml.attribute(kAttributes[column], row.value(column));
        xml.endElement();
    }
    xml.endElement();
    xml.comment(productType == 103 ? "SW_VERSION = 1.001" : "SW_VERSION = 1.000");
    return xml.commit();
}
