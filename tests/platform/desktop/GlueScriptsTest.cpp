// The glue that runs inside the compositors, run the way each compositor
// runs it (by node, with the compositor's objects played by the harnesses in
// fixtures/): the calls it makes must be the names and arguments Plyx serves
// and asks for, for every window it may meet.
#include "platform/desktop/DesktopGlue.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <string>
#include <vector>

namespace plyx::desktop {
namespace {

const QString kSource = PLYX_SOURCE_DIR "/platform/desktop/";
const QString kFixtures = PLYX_FIXTURES "/";

/// Runs a harness with node; each line it prints, parsed as JSON.
std::vector<QJsonValue> runNode(const QStringList& args) {
    QProcess node;
    node.start("node", args);
    EXPECT_TRUE(node.waitForFinished(20000)) << "node did not run";
    EXPECT_EQ(node.exitCode(), 0) << node.readAllStandardError().toStdString();
    std::vector<QJsonValue> lines;
    for (const QByteArray& line : node.readAllStandardOutput().split('\n'))
        if (!line.isEmpty()) {
            const auto doc = QJsonDocument::fromJson(line);
            lines.push_back(doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object()));
        }
    return lines;
}

TEST(GlueScripts, KWinsScriptReportsEveryActivationToPlyxAsText) {
    // KWin 5 hands the window class over as bytes, KWin 6 as text; the
    // script sends text either way, as Plyx's method takes.
    for (const char* api : {"clients", "windows"}) {
        SCOPED_TRACE(api);
        const auto calls = runNode({kFixtures + "run-kwin-script.js", kSource + "kwin-script/screen-time.js", api});
        const std::vector<std::pair<QString, QString>> expected = {
            {"org.kde.konsole", "org.kde.konsole"}, // the window active at start
            {"XTerm", ""},
            {"", ""}, // no window active
            {"org.example.notes", "org.example.Notes"},
        };
        ASSERT_EQ(calls.size(), expected.size());
        for (size_t i = 0; i < calls.size(); ++i) {
            const QJsonArray call = calls[i].toArray();
            ASSERT_EQ(call.size(), 6);
            EXPECT_EQ(call[0].toString(), glue::kActivationService);
            EXPECT_EQ(call[1].toString(), glue::kActivationPath);
            EXPECT_EQ(call[2].toString(), glue::kActivationInterface);
            EXPECT_EQ(call[3].toString(), glue::kActivationMethod);
            EXPECT_TRUE(call[4].isString() && call[5].isString());
            EXPECT_EQ(call[4].toString(), expected[i].first);
            EXPECT_EQ(call[5].toString(), expected[i].second);
        }
    }
}

TEST(GlueScripts, TheShellExtensionServesTheFocusedWindowUnderPlyxsNameUntilDisabled) {
    // The same behaviour from both variants, each loaded as its shells load it.
    for (const char* variant : {"scripts", "modules"}) {
        SCOPED_TRACE(variant);
        const auto lines = runNode({"--no-warnings", "--experimental-vm-modules", kFixtures + "run-shell-extension.js",
                                    kSource + "gnome-shell-extension/" + variant + "/extension.js", variant});
        ASSERT_EQ(lines.size(), 4u);
        const QJsonObject exported = lines[0].toObject(), owned = lines[1].toObject();
        EXPECT_EQ(exported["exported"].toString(), glue::kExtensionPath);
        EXPECT_EQ(exported["bus"].toString(), "session");
        const QString xml = exported["xml"].toString();
        EXPECT_TRUE(xml.contains(QString("<interface name=\"%1\">").arg(glue::kExtensionInterface)));
        EXPECT_TRUE(xml.contains(QString("<method name=\"%1\">").arg(glue::kExtensionMethod)));
        // A window with an entry; one the shell backs with an application of
        // its own (no entry to name); one without a class; none focused.
        const QJsonArray expected = QJsonDocument::fromJson(R"([["org.example.Notes.desktop","org.example.notes"],
            ["","XTerm"],["",""],["",""]])").array();
        EXPECT_EQ(exported["answers"].toArray(), expected);
        EXPECT_EQ(owned["owned"].toString(), glue::kExtensionService);
        EXPECT_EQ(owned["bus"].toString(), "session");
        // disable() gives back the name it owned and the object.
        EXPECT_EQ(lines[2].toObject()["unowned"].toInt(), 7);
        EXPECT_TRUE(lines[3].toObject()["unexported"].toBool());
    }
}

} // namespace
} // namespace plyx::desktop
