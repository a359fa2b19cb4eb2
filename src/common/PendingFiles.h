#pragma once

#include <string>
#include <vector>

#include <QString>

// The converter files of one output run. The writers and the bank step hand each file over whole instead of saving
// it; the run saves them all only once every builder has passed, so that a run refused on the way leaves every file
// of the bin folder as it was.
class PendingFiles {
public:
    // The bytes of the file at the path, written when the run saves.
    void add(const QString &path, std::string bytes);

    // Saves every file handed over as one set (saveFilesTogether). Throws OutputError naming the file that could not
    // be saved, with the reason.
    void save() const;

private:
    struct File {
        QString path;
        std::string bytes;
    };
    std::vector<File> m_files;
};
