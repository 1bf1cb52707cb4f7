#pragma once

#include <QCoreApplication>
#include <QString>

#include <utility>
#include <vector>

class QWidget;

namespace ovra {

class DialogRunner;

// The files a starter set brings with it: its Bitmaps folder, its simulation file and the tool
// file that names. Saving a set begun from a starter puts copies of them beside the saved set;
// a file already there with other contents is replaced only when the user agrees.
class StarterCompanions {
    Q_DECLARE_TR_FUNCTIONS(ovra::StarterCompanions)
public:
    StarterCompanions(DialogRunner& runner, QWidget* dialogParent);

    // Copies what lies beside `starterSet` to beside `savedSet`; false when a copy failed,
    // which has been shown.
    bool copyBeside(const QString& starterSet, const QString& savedSet);

    // Each file to copy, from the starter's side to the saved set's side.
    using Copy = std::pair<QString, QString>;
    static std::vector<Copy> copiesFor(const QString& starterSet, const QString& savedSet);

private:
    static void addBitmaps(const QString& fromFolder, const QString& toFolder,
                           std::vector<Copy>& copies);
    static void addSimulation(const QString& starterSet, const QString& savedSet,
                              std::vector<Copy>& copies);
    bool agreeToReplace(const QStringList& differing);

    DialogRunner& runner;
    QWidget* dialogParent;
};

} // namespace ovra
