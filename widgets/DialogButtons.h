#pragma once

class QDialog;
class QDialogButtonBox;

namespace ovra {

// "确定" (default, runs the dialog's accept) and "取消" (rejects without taking any value),
// the closing row of every settings dialog.
QDialogButtonBox* makeOkCancelButtons(QDialog& dialog);

} // namespace ovra
