#pragma once

namespace ovra::Command {

// Command numbers of the menus, tool bar, accelerators and palette.
constexpr int fileNew = 57600;
constexpr int fileOpen = 57601;
constexpr int fileSave = 57603;
constexpr int fileSaveAs = 57604;
constexpr int recentFiles = 57616;
constexpr int appExit = 57665;
constexpr int appAbout = 57664;
constexpr int editCopy = 57634;
constexpr int editCut = 57635;
constexpr int editPaste = 57637;
constexpr int editUndo = 57643;
constexpr int editRedo = 57644;
constexpr int nextPane = 57680;
constexpr int previousPane = 57681;
constexpr int pasteAsIs = 152;
constexpr int bitmapsToTop = 153;
constexpr int viewToolBar = 59392;
constexpr int viewStatusBar = 59393;
constexpr int togglePalette = 103;
constexpr int unlock = 32807;
constexpr int lock = 32808;
constexpr int retrieve = 32809;
constexpr int unusedA = 32810;
constexpr int unusedB = 32811;
constexpr int persistent = 32782;
constexpr int screen50 = 32815;
constexpr int pageDialog = 32814;
constexpr int alignLeft = 32786;
constexpr int alignRight = 32789;
constexpr int alignTop = 32788;
constexpr int alignBottom = 32785;
constexpr int matchHeight = 32791;
constexpr int matchWidth = 32792;
constexpr int spreadHorizontally = 32795;
constexpr int spreadVertically = 32796;
constexpr int setGroup = 32798;
constexpr int screenColours = 32799;
constexpr int deleteSelection = 32794;
constexpr int functionProperties = 32790;

// Screens 1 to 15 in order.
constexpr int screenCommands[15] = {32775, 32776, 32777, 32778, 32779, 32772, 32780, 32781,
                                    32800, 32801, 32802, 32803, 32804, 32805, 32806};

} // namespace ovra::Command
