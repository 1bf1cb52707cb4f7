#include "ImportScreensCommand.h"
#include "ScreenSetDocument.h"

#include <gtest/gtest.h>

#include <QString>

#include <string>
#include <utility>
#include <vector>

using namespace ovra;

namespace {

ControlRecord labelOn(qint32 screen, const char* text) {
    ControlRecord record;
    record.kind = 7;
    record.screenNumber = screen;
    record.labelText = text;
    return record;
}

// Each control as "screen:text", in stacking order.
std::vector<std::string> contents(const ScreenSetDocument& document) {
    std::vector<std::string> all;
    for (const ControlRecord& record : document.controls())
        all.push_back(std::to_string(record.screenNumber) + ":" + record.labelText.toStdString());
    return all;
}

std::vector<ControlId> ids(const ScreenSetDocument& document) {
    std::vector<ControlId> all;
    for (std::size_t i = 0; i < document.size(); ++i)
        all.push_back(document.idAt(i));
    return all;
}

struct ImportCase {
    const char* what;
    std::vector<qint32> replaced;
    std::vector<std::pair<qint32, const char*>> arriving;
    std::vector<std::string> expected;
};

class ImportingScreens : public testing::TestWithParam<ImportCase> {
protected:
    // Screens 1 and 2 interleaved, so that a replaced screen's controls leave gaps.
    void SetUp() override {
        std::vector<std::pair<ControlId, ControlRecord>> values;
        for (const auto& [screen, text] : std::vector<std::pair<qint32, const char*>>{
                 {1, "a"}, {2, "b"}, {1, "c"}, {2, "d"}, {0, "p"}})
            values.emplace_back(document.newId(), labelOn(screen, text));
        document.appendControls(QStringLiteral("start"), std::move(values));
        document.undoStack().clear();
    }

    ScreenSetDocument document;
};

} // namespace

TEST_P(ImportingScreens, IsOneStepThatUndoesExactlyAndRedoes) {
    const ImportCase& c = GetParam();
    const std::vector<std::string> before = contents(document);
    const std::vector<ControlId> idsBefore = ids(document);
    ImportScreensCommand::Import import{c.replaced, {}};
    for (const auto& [screen, text] : c.arriving)
        import.controls.push_back(labelOn(screen, text));
    auto* command =
        new ImportScreensCommand(document, QStringLiteral("导入屏幕"), std::move(import));
    const std::vector<ControlId> arrived = command->importedIds();
    document.undoStack().push(command);

    EXPECT_EQ(contents(document), c.expected);
    EXPECT_EQ(document.undoStack().count(), 1);
    ASSERT_EQ(arrived.size(), c.arriving.size());
    for (std::size_t i = 0; i < arrived.size(); ++i)
        EXPECT_EQ(document.find(arrived[i])->labelText, QByteArray(c.arriving[i].second));

    document.undoStack().undo();
    EXPECT_EQ(contents(document), before);
    EXPECT_EQ(ids(document), idsBefore) << "replaced controls come back under their own ids";
    for (const ControlId id : arrived)
        EXPECT_EQ(document.find(id), nullptr);

    document.undoStack().redo();
    EXPECT_EQ(contents(document), c.expected);
    EXPECT_EQ(document.find(arrived.back())->labelText, QByteArray(c.arriving.back().second));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImportingScreens,
    testing::Values(ImportCase{"IntoAnEmptyScreen",
                               {},
                               {{3, "x"}, {3, "y"}},
                               {"1:a", "2:b", "1:c", "2:d", "0:p", "3:x", "3:y"}},
                    ImportCase{"ReplacingAScreen", {2}, {{2, "x"}}, {"1:a", "1:c", "0:p", "2:x"}},
                    ImportCase{"MergingOnTopOfAScreen",
                               {},
                               {{2, "x"}},
                               {"1:a", "2:b", "1:c", "2:d", "0:p", "2:x"}},
                    ImportCase{"ReplacingTwoAndFillingOne",
                               {1, 2},
                               {{1, "x"}, {2, "y"}, {4, "z"}},
                               {"0:p", "1:x", "2:y", "4:z"}},
                    ImportCase{"ReplacingThePersistentControls",
                               {0},
                               {{0, "q"}},
                               {"1:a", "2:b", "1:c", "2:d", "0:q"}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(ImportScreensCommand, NothingToImportIsEmpty) {
    ScreenSetDocument document;
    ImportScreensCommand nothing(document, QStringLiteral("导入屏幕"), {{5}, {}});
    EXPECT_TRUE(nothing.isEmpty()) << "replacing a screen that holds nothing changes nothing";
}
