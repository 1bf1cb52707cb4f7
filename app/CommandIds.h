/*
 * Defines the integer command numbers of the menus, tool bar, accelerators and palette, and a
 * table for looking them up by name. Every number appears twice, once as a named constant and once
 * in namedCommands, so a change to one has to be made in the other as well. screenCommands gives
 * the fifteen screen commands by position.
 */
#pragma once

#include <string_view>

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
// Listed in namedCommands as persistentScreen, not persistent.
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
constexpr int zoomIn = 33001;
constexpr int zoomOut = 33002;
constexpr int zoomReset = 33003;
constexpr int showGrid = 33004;
constexpr int snapToGrid = 33005;
constexpr int controlProperties = 33006;
constexpr int selectAll = 33007;
constexpr int bringToFront = 33008;
constexpr int sendToBack = 33009;
constexpr int snapToGuides = 33010;

// Screens 1 to 15 in order.
constexpr int screenCommands[15] = {32775, 32776, 32777, 32778, 32779, 32772, 32780, 32781,
                                    32800, 32801, 32802, 32803, 32804, 32805, 32806};

// Every command by name, as actions and tests call them.
struct NamedCommand {
    // Matched against the looked-up name by content, through string_view comparison, not by
    // pointer.
    const char* name;
    // No entry has id 0, so the 0 that idOf returns for an unknown name never matches a real
    // command.
    int id;
};

// Kept in name order. It holds 64 entries, one for each constant above and for each of the fifteen
// screen commands.
inline constexpr NamedCommand namedCommands[] = {
    {"alignBottom", 32785},
    {"alignLeft", 32786},
    {"alignRight", 32789},
    {"alignTop", 32788},
    {"appAbout", 57664},
    {"appExit", 57665},
    {"bitmapsToTop", 153},
    {"bringToFront", 33008},
    {"controlProperties", 33006},
    {"deleteSelection", 32794},
    {"editCopy", 57634},
    {"editCut", 57635},
    {"editPaste", 57637},
    {"editRedo", 57644},
    {"editUndo", 57643},
    {"fileNew", 57600},
    {"fileOpen", 57601},
    {"fileSave", 57603},
    {"fileSaveAs", 57604},
    {"functionProperties", 32790},
    {"lock", 32808},
    {"matchHeight", 32791},
    {"matchWidth", 32792},
    {"nextPane", 57680},
    {"pageDialog", 32814},
    {"pasteAsIs", 152},
    {"persistentScreen", 32782},
    {"previousPane", 57681},
    {"recentFiles", 57616},
    {"retrieve", 32809},
    {"screen1", 32775},
    {"screen10", 32801},
    {"screen11", 32802},
    {"screen12", 32803},
    {"screen13", 32804},
    {"screen14", 32805},
    {"screen15", 32806},
    {"screen2", 32776},
    {"screen3", 32777},
    {"screen4", 32778},
    {"screen5", 32779},
    {"screen50", 32815},
    {"screen6", 32772},
    {"screen7", 32780},
    {"screen8", 32781},
    {"screen9", 32800},
    {"screenColours", 32799},
    {"selectAll", 33007},
    {"sendToBack", 33009},
    {"setGroup", 32798},
    {"showGrid", 33004},
    {"snapToGrid", 33005},
    {"snapToGuides", 33010},
    {"spreadHorizontally", 32795},
    {"spreadVertically", 32796},
    {"togglePalette", 103},
    {"unlock", 32807},
    {"unusedA", 32810},
    {"unusedB", 32811},
    {"viewStatusBar", 59393},
    {"viewToolBar", 59392},
    {"zoomIn", 33001},
    {"zoomOut", 33002},
    {"zoomReset", 33003},
};

// The number of a named command, or 0.
constexpr int idOf(std::string_view name) {
    // A linear scan that can run at compile time; names must match exactly, including case. For
    // example, idOf("screen6") gives 32772, while idOf("persistent") gives 0 because that entry is
    // named persistentScreen.
    for (const NamedCommand& command : namedCommands) {
        if (name == command.name)
            return command.id;
    }
    return 0;
}

} // namespace ovra::Command
