/*
 * Keeps the client list being edited and fetches a client's rules from the parsed file on first
 * use. m_clients and m_unread run in parallel, so whatever adds or removes a client must change
 * both.
 */
#include "services/HttpClientEdits.h"

#include <utility>

HttpClientFileRead HttpClientEdits::open(const QString &path)
{
    const HttpClientFileRead read = m_file.open(path, m_clients);
    m_unread.resize(m_clients.size());
    for (int index = 0; index < size(); ++index)
        m_unread[index] = index;
    return read;
}

// The reference points into m_clients, so it must not be kept across append, removeAt or open.
TClient &HttpClientEdits::client(int index)
{
    TClient &client = m_clients[index];
    if (int &unread = m_unread[index]; unread >= 0) {
        // The stored file index is used, not the list position, since the two differ after a
        // removal.
        client.Rules_List = m_file.rules(unread);
        unread = -1;
    }
    return client;
}

const QList<TClient> &HttpClientEdits::all()
{
    for (int index = 0; index < size(); ++index)
        client(index);
    return m_clients;
}

void HttpClientEdits::append(TClient client)
{
    m_clients.append(std::move(client));
    // An added client has no rules in the file, so -1 keeps client() from overwriting the ones it
    // brought.
    m_unread.append(-1);
}

void HttpClientEdits::removeAt(int index)
{
    m_clients.removeAt(index);
    // The remaining entries keep their file indexes: removing the first of three leaves 1 and 2,
    // so client(0) now reads the file's client 1.
    m_unread.removeAt(index);
}
