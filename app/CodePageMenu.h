#pragma once

#include <QMenu>

class QActionGroup;

namespace ovra {

// The 编码 menu: the Windows ANSI code pages, the one in use checked.
class CodePageMenu : public QMenu {
    Q_OBJECT
public:
    explicit CodePageMenu(QWidget* parent = nullptr);

    void showCurrent(const QByteArray& name);
    QAction* actionFor(const QByteArray& name) const;

signals:
    void chosen(const QByteArray& name);

private:
    QActionGroup* group;
};

} // namespace ovra
