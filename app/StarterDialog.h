#pragma once

#include "StarterCatalog.h"

#include <QDialog>
#include <QSize>

#include <optional>
#include <vector>

class QDialogButtonBox;
class QLabel;
class QListWidget;

namespace ovra {

// 文件 > 从模板新建…: the built-in and the user's starter sets, with a picture of the chosen
// one's first screen and its screen size. A starter that cannot be read says why in place of
// its picture and cannot be chosen.
class StarterDialog : public QDialog {
    Q_OBJECT
public:
    StarterDialog(const StarterCatalog& catalog, const QByteArray& fallbackCodePage,
                  QWidget* parent = nullptr);

    // The starter chosen, once the dialog is accepted.
    std::optional<Starter> chosen() const;
    // The screen size the chosen starter is designed for.
    QSize chosenSize() const { return size; }

    // Width and height of the preview picture.
    static constexpr QSize previewArea{400, 300};

private:
    void fillList();
    void showChoice();
    void showUnreadable(const QString& text);

    std::vector<Starter> starters;
    QByteArray fallbackCodePage;
    QListWidget* list;
    QLabel* preview;
    QLabel* sizeText;
    QDialogButtonBox* buttons;
    QSize size;
};

} // namespace ovra
