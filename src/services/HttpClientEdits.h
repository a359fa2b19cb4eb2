#pragma once

#include <QList>
#include <QString>

#include "services/HttpClientFile.h"
#include "services/HttpClientModel.h"

// The clients as the clients window edits them. Opening reads the clients' own fields of HTTP_REST_Client.xml; a
// client's rules are read when first asked for, so showing one client reads one client's rules. Every change stays
// here until the clients are opened again.
class HttpClientEdits
{
public:
    HttpClientFileRead open(const QString &path);

    int size() const { return int(m_clients.size()); }
    // The client's own fields; its rules may not be read yet.
    const TClient &fields(int index) const { return m_clients.at(index); }
    // The whole client, its rules read first.
    TClient &client(int index);
    // Every client whole, for the check and the save.
    const QList<TClient> &all();

    void append(TClient client);
    void removeAt(int index);

private:
    HttpClientDocument m_file;
    QList<TClient> m_clients;
    // For each client, its index in the file while its rules are unread there; -1 once read or for an added one.
    QList<int> m_unread;
};
