// A widget's link on its way out of the host: the application's own links
// start the application installed with the host, wherever that is; the rest
// go to the desktop's opener.
#include "widgets/host/LinkOpener.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using plyx::test::readFile;

/// A stand-in application that writes its arguments, one a line, to `out`.
void writeStandIn(const fs::path& program, const fs::path& out) {
    plyx::test::writeFile(program, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + out.string() + ".part'\nmv '" +
                                       out.string() + ".part' '" + out.string() + "'\n");
    fs::permissions(program, fs::perms::owner_all);
}

std::string waitForFile(const fs::path& p) {
    QElapsedTimer t;
    t.start();
    while (!fs::exists(p) && t.elapsed() < 10000) QThread::msleep(10);
    return readFile(p);
}

TEST(LinkOpener, TheApplicationsLinksStartItWithTheLinkAndTheRestGoToTheDesktop) {
    plyx::test::TempDir root;
    struct Case {
        const char* url;
        const char* folder;  // where the application is installed; none: not installed with the host
        bool toApplication;
    };
    const Case cases[] = {
        {"plyxwidgets://notes/new", "bin", true},
        {"plyxwidgets://notes/new", "my apps", true},
        {"plyxwidgets://open/weather", "Plyx (2)", true},
        {"plyxwidgets://notes", nullptr, false},
        {"https://example.org/a", "bin", false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.url) + " " + (c.folder ? c.folder : "(none)"));
        const fs::path out = root.path() / ("received" + std::to_string(n++));
        QString application;
        if (c.folder) {
            const fs::path program = root.path() / c.folder / "Plyx";
            writeStandIn(program, out);
            application = QString::fromStdString(program.string());
        }
        std::vector<QUrl> toDesktop;
        const bool opened = plyx::host::openLink(QUrl(c.url), application, [&](const QUrl& u) {
            toDesktop.push_back(u);
            return true;
        });
        EXPECT_TRUE(opened);
        if (c.toApplication) {
            EXPECT_EQ(waitForFile(out), std::string(c.url) + "\n") << "the link, as the one argument";
            EXPECT_TRUE(toDesktop.empty());
        } else {
            EXPECT_EQ(toDesktop, std::vector<QUrl>{QUrl(c.url)});
        }
    }

    // An application that cannot be started leaves the link to the desktop,
    // and what the desktop says is the answer.
    const QUrl link("plyxwidgets://notes");
    std::vector<QUrl> toDesktop;
    EXPECT_FALSE(plyx::host::openLink(link, QString::fromStdString((root.path() / "gone/Plyx").string()),
                                      [&](const QUrl& u) {
                                          toDesktop.push_back(u);
                                          return false;
                                      }));
    EXPECT_EQ(toDesktop, std::vector<QUrl>{link});
}

} // namespace
