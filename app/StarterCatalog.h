#pragma once

#include <QCoreApplication>
#include <QString>

#include <vector>

namespace ovra {

// One starter set a new set can begin from.
struct Starter {
    QString name;    // as the list shows it
    QString setFile; // the set file; its Bitmaps folder and simulation file lie beside it
    bool builtIn = false;
};

// Where the starters are: the built-in ones installed with the program (or built beside it)
// and the user's own in the application's data folder. A user template is any set file in that
// folder or one folder below it, with its optional Bitmaps folder and simulation file beside it.
class StarterCatalog {
    Q_DECLARE_TR_FUNCTIONS(ovra::StarterCatalog)
public:
    StarterCatalog();

    const QString& builtInFolder() const { return builtIns; }
    const QString& userFolder() const { return users; }
    void setFolders(const QString& builtInFolder, const QString& userFolder);

    // Built-in starters first, by folder, then the user's by name.
    std::vector<Starter> starters() const;

private:
    std::vector<Starter> builtInStarters() const;
    std::vector<Starter> userStarters() const;
    static QString builtInName(const QString& folderName);

    QString builtIns;
    QString users;
};

} // namespace ovra
