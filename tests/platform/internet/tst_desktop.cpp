#include "platform/internet/DesktopIntegration.h"
#include "platform/internet/DesktopProxy.h"
#include "platform/internet/InternetCheck.h"
#include "platform/internet/MachineId.h"
#include "support/FileFixture.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace zorvex;
using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(std::optional<zorvex::DesktopProxyReading>)

namespace {

class Probe : public InterfaceProbe {
public:
    bool up = false;
    bool anyNonLoopbackUp() const override { return up; }
};

using Reading = std::optional<DesktopProxyReading>;

DesktopProxyReading on(const QString& host, const QString& port)
{
    return {true, host, port};
}

QProcessEnvironment envOf(const QStringList& pairs)
{
    QProcessEnvironment env;
    for (const QString& p : pairs)
        env.insert(p.section(u'=', 0, 0), p.section(u'=', 1));
    return env;
}

} // namespace

class TestDesktop : public QObject {
    Q_OBJECT
private slots:
    void internetCheck_data();
    void internetCheck();
    void machineId();
    void environmentProxy_data();
    void environmentProxy();
    void gnomeProxy_data();
    void gnomeProxy();
    void kdeProxy_data();
    void kdeProxy();
    void readingOrder_data();
    void readingOrder();
    void execQuoting_data();
    void execQuoting();
    void associations();
    void anotherProgramsType();
    void mimeDatabaseKnowsOurTypes();
    void autostart();
};

void TestDesktop::internetCheck_data()
{
    QTest::addColumn<bool>("up");
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("reachable");
    QTest::newRow("interface up") << true << u"https://zorvex.pl/serwis.php?l="_s << true;
    QTest::newRow("only loopback") << false << u"https://zorvex.pl/serwis.php?l="_s << false;
    QTest::newRow("service on loopback") << false << u"http://127.0.0.1:8080/serwis.php?l="_s << true;
    QTest::newRow("localhost") << false << u"http://localhost:8080/"_s << true;
    QTest::newRow("ipv6 loopback") << false << u"http://[::1]:8080/"_s << true;
    QTest::newRow("127 network") << false << u"http://127.1.2.3/"_s << true;
    QTest::newRow("a name starting with 127") << false << u"http://127.example.pl/"_s << false;
}

void TestDesktop::internetCheck()
{
    QFETCH(bool, up);
    QFETCH(QString, url);
    QFETCH(bool, reachable);
    Probe probe;
    probe.up = up;
    QCOMPARE(internetReachable(probe, url), reachable);
}

void TestDesktop::machineId()
{
    QTemporaryDir dir;
    zorvex::test::writeFile(dir.filePath(u"b"_s), "0123abcd\n");
    zorvex::test::writeFile(dir.filePath(u"empty"_s), "\n");
    QCOMPARE(readMachineId({dir.filePath(u"missing"_s), dir.filePath(u"empty"_s), dir.filePath(u"b"_s)}),
             QByteArray("0123abcd"));
    QVERIFY(readMachineId({dir.filePath(u"missing"_s)}).isEmpty());
}

void TestDesktop::environmentProxy_data()
{
    QTest::addColumn<QStringList>("env");
    QTest::addColumn<QString>("target");
    QTest::addColumn<Reading>("reading");
    const QString https = u"https://zorvex.pl/serwis.php?l="_s;
    QTest::newRow("nothing set") << QStringList{} << https << Reading{};
    QTest::newRow("http_proxy with all parts") << QStringList{u"http_proxy=http://jan:tajne@proxy.lan:3128/"_s} << https
                                               << Reading{on(u"proxy.lan"_s, u"3128"_s)};
    QTest::newRow("upper case, no port") << QStringList{u"HTTPS_PROXY=proxy.lan"_s} << https
                                         << Reading{on(u"proxy.lan"_s, QString())};
    QTest::newRow("the target's scheme first")
        << QStringList{u"http_proxy=a:1"_s, u"https_proxy=b:2"_s} << https << Reading{on(u"b"_s, u"2"_s)};
    QTest::newRow("http target") << QStringList{u"http_proxy=a:1"_s, u"https_proxy=b:2"_s} << u"http://x.pl/"_s
                                 << Reading{on(u"a"_s, u"1"_s)};
    QTest::newRow("no_proxy covers the host") << QStringList{u"http_proxy=a:1"_s, u"no_proxy=localhost,.zorvex.pl"_s}
                                              << https << Reading{DesktopProxyReading{}};
    QTest::newRow("no_proxy exact host") << QStringList{u"http_proxy=a:1"_s, u"no_proxy=zorvex.pl"_s} << https
                                         << Reading{DesktopProxyReading{}};
    QTest::newRow("no_proxy another host") << QStringList{u"http_proxy=a:1"_s, u"no_proxy=example.com,otherzorvex.pl"_s}
                                           << https << Reading{on(u"a"_s, u"1"_s)};
    QTest::newRow("no_proxy star") << QStringList{u"http_proxy=a:1"_s, u"no_proxy=*"_s} << https
                                   << Reading{DesktopProxyReading{}};
    QTest::newRow("no_proxy subnet") << QStringList{u"http_proxy=a:1"_s, u"no_proxy=127.0.0.0/8"_s}
                                     << u"http://127.0.0.1:8080/"_s << Reading{DesktopProxyReading{}};
}

void TestDesktop::environmentProxy()
{
    QFETCH(QStringList, env);
    QFETCH(QString, target);
    QFETCH(Reading, reading);
    QCOMPARE(proxyFromEnvironment(envOf(env), target), reading);
}

void TestDesktop::gnomeProxy_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<Reading>("reading");
    QTest::newRow("manual") << u"org.gnome.system.proxy mode 'manual'\norg.gnome.system.proxy.http host 'proxy.lan'\n"
                               u"org.gnome.system.proxy.http port 8080\norg.gnome.system.proxy.https host 'other'\n"_s
                            << Reading{on(u"proxy.lan"_s, u"8080"_s)};
    QTest::newRow("none") << u"org.gnome.system.proxy mode 'none'\norg.gnome.system.proxy.http host 'proxy.lan'\n"_s
                          << Reading{DesktopProxyReading{}};
    QTest::newRow("automatic") << u"org.gnome.system.proxy mode 'auto'\n"_s << Reading{};
    QTest::newRow("manual without a host") << u"org.gnome.system.proxy mode 'manual'\n"
                                              u"org.gnome.system.proxy.http host ''\n"_s
                                           << Reading{};
}

void TestDesktop::gnomeProxy()
{
    QFETCH(QString, output);
    QFETCH(Reading, reading);
    QCOMPARE(proxyFromGsettings(output), reading);
}

void TestDesktop::kdeProxy_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Reading>("reading");
    QTest::newRow("manual, KDE 5 form") << QByteArray("[Proxy Settings]\nProxyType=1\nhttpProxy=http://proxy.lan 3128\n")
                                        << Reading{on(u"proxy.lan"_s, u"3128"_s)};
    QTest::newRow("manual, url form") << QByteArray("[Proxy Settings]\nhttpProxy=http://proxy.lan:8080\nProxyType=1\n")
                                      << Reading{on(u"proxy.lan"_s, u"8080"_s)};
    QTest::newRow("off") << QByteArray("[Proxy Settings]\nProxyType=0\nhttpProxy=http://proxy.lan 3128\n")
                         << Reading{DesktopProxyReading{}};
    QTest::newRow("other section") << QByteArray("[Cache]\nProxyType=1\nhttpProxy=x 1\n") << Reading{};
    QTest::newRow("pac script") << QByteArray("[Proxy Settings]\nProxyType=2\n") << Reading{};
}

void TestDesktop::kdeProxy()
{
    QFETCH(QByteArray, file);
    QFETCH(Reading, reading);
    QCOMPARE(proxyFromKioslaverc(file), reading);
}

void TestDesktop::readingOrder_data()
{
    QTest::addColumn<QStringList>("env");
    QTest::addColumn<QString>("gsettings"); // its output; empty: not installed
    QTest::addColumn<QByteArray>("kioslaverc");
    QTest::addColumn<Reading>("reading");
    const QString gnomeManual = u"org.gnome.system.proxy mode 'manual'\norg.gnome.system.proxy.http host 'gnome'\n"
                                u"org.gnome.system.proxy.http port 1\n"_s;
    const QString gnomeNone = u"org.gnome.system.proxy mode 'none'\n"_s;
    const QByteArray kde = "[Proxy Settings]\nProxyType=1\nhttpProxy=http://kde 2\n";
    QTest::newRow("environment first") << QStringList{u"http_proxy=env:3"_s} << gnomeManual << kde
                                       << Reading{on(u"env"_s, u"3"_s)};
    QTest::newRow("then GNOME") << QStringList{} << gnomeManual << kde << Reading{on(u"gnome"_s, u"1"_s)};
    QTest::newRow("GNOME off, KDE on") << QStringList{} << gnomeNone << kde << Reading{on(u"kde"_s, u"2"_s)};
    QTest::newRow("KDE without gsettings") << QStringList{} << QString() << kde << Reading{on(u"kde"_s, u"2"_s)};
    QTest::newRow("only off") << QStringList{} << gnomeNone << QByteArray() << Reading{DesktopProxyReading{}};
    QTest::newRow("nothing anywhere") << QStringList{} << QString() << QByteArray() << Reading{};
}

void TestDesktop::readingOrder()
{
    QFETCH(QStringList, env);
    QFETCH(QString, gsettings);
    QFETCH(QByteArray, kioslaverc);
    QFETCH(Reading, reading);
    QTemporaryDir dir;
    LinuxDesktopProxy::Places places;
    places.environment = envOf(env);
    places.gsettings = dir.filePath(u"gsettings"_s);
    if (!gsettings.isEmpty()) {
        // A stand-in for gsettings that prints what GNOME would.
        zorvex::test::writeFile(dir.filePath(u"gsettings.out"_s), gsettings.toUtf8());
        zorvex::test::writeFile(places.gsettings,
                                ("#!/bin/sh\n[ \"$1 $2\" = \"list-recursively org.gnome.system.proxy\" ] && cat '"
                                 + dir.filePath(u"gsettings.out"_s).toUtf8() + "'\n"));
        QFile::setPermissions(places.gsettings, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    places.kioslaverc = dir.filePath(u"kioslaverc"_s);
    if (!kioslaverc.isEmpty())
        zorvex::test::writeFile(places.kioslaverc, kioslaverc);
    LinuxDesktopProxy source(places);
    std::optional<Reading> got;
    source.read(u"https://zorvex.pl/serwis.php?l="_s, [&](Reading r) { got = r; });
    QVERIFY(!got); // never answered from inside read()
    QVERIFY(QTest::qWaitFor([&] { return got.has_value(); }, 5000));
    QCOMPARE(*got, reading);
}

void TestDesktop::execQuoting_data()
{
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<QString>("exec");
    QTest::newRow("plain") << QStringList{u"/usr/bin/zorvex"_s} << u"/usr/bin/zorvex"_s;
    QTest::newRow("blanks and data folder")
        << QStringList{u"/home/jan/Moje programy/zorvex"_s, u"--data-dir"_s, u"/home/jan/Dane Zorvex/"_s}
        << u"\"/home/jan/Moje programy/zorvex\" --data-dir \"/home/jan/Dane Zorvex/\""_s;
    QTest::newRow("reserved characters") << QStringList{u"/opt/a$b\"c\\d/zorvex"_s}
                                         << u"\"/opt/a\\\\$b\\\\\"c\\\\\\\\d/zorvex\""_s;
    QTest::newRow("percent") << QStringList{u"/opt/100%/zorvex"_s} << u"/opt/100%%/zorvex"_s;
}

void TestDesktop::execQuoting()
{
    QFETCH(QStringList, command);
    QFETCH(QString, exec);
    QCOMPARE(desktopExec(command), exec);
}

void TestDesktop::associations()
{
    QTemporaryDir dir;
    XdgDesktopIntegration::Places places{dir.filePath(u"data"_s), dir.filePath(u"config"_s), {dir.filePath(u"sys"_s)}};
    QStringList started;
    XdgDesktopIntegration xdg({u"/opt/Zorvex/zorvex"_s}, places,
                              [&](const QString& p, const QStringList& a) { started << p + u' ' + a.join(u' '); });
    xdg.registerTypes(true, true);
    const QByteArray desktop = zorvex::test::fileBytes(dir.filePath(u"data/applications/zorvex.desktop"_s));
    QVERIFY2(desktop.contains("\nExec=/opt/Zorvex/zorvex %u\n"), desktop.constData());
    QVERIFY(desktop.contains("\nMimeType=application/x-zorvex-backup;application/x-zorvex-addon;x-scheme-handler/zvx;\n"));
    const QByteArray mime = zorvex::test::fileBytes(dir.filePath(u"data/mime/packages/zorvex.xml"_s));
    QVERIFY(mime.contains("<glob pattern=\"*.zvx\"/>"));
    QVERIFY(mime.contains("<glob pattern=\"*.zvxd\"/>"));
    QVERIFY(mime.contains("Kopia zapasowa ustawień Zorvex"));
    QCOMPARE(started, (QStringList{u"update-mime-database "_s + places.dataHome + u"/mime"_s,
                                   u"update-desktop-database "_s + places.dataHome + u"/applications"_s}));

    // Every start registers again; nothing changed, nothing runs.
    started.clear();
    xdg.registerTypes(true, true);
    QVERIFY(started.isEmpty());

    // Backups switched off: that type is given up, the links stay.
    xdg.registerTypes(false, true);
    QVERIFY(zorvex::test::fileBytes(xdg.desktopFilePath())
                .contains("\nMimeType=application/x-zorvex-addon;x-scheme-handler/zvx;\n"));
    QVERIFY(!zorvex::test::fileBytes(xdg.mimePackagePath()).contains("*.zvx\""));
    QCOMPARE(started.size(), 2);
    xdg.registerTypes(false, false);
    QVERIFY(!QFileInfo::exists(xdg.mimePackagePath()));
    QVERIFY(zorvex::test::fileBytes(xdg.desktopFilePath()).contains("\nMimeType=x-scheme-handler/zvx;\n"));
}

void TestDesktop::anotherProgramsType()
{
    QTemporaryDir dir;
    XdgDesktopIntegration::Places places{dir.filePath(u"data"_s), dir.filePath(u"config"_s), {dir.filePath(u"sys"_s)}};
    zorvex::test::writeFile(dir.filePath(u"sys/mime/globs2"_s),
                            "# generated\n50:application/x-vendor-archive:*.zvxd\n50:text/plain:*.txt\n");
    XdgDesktopIntegration xdg({u"/opt/Zorvex/zorvex"_s}, places, [](const QString&, const QStringList&) {});
    QCOMPARE(xdg.foreignTypeOf(u"*.zvxd"_s), u"application/x-vendor-archive"_s);
    xdg.registerTypes(true, true);
    // The other program's type keeps its name; we only open it too.
    QVERIFY(zorvex::test::fileBytes(xdg.desktopFilePath())
                .contains("MimeType=application/x-zorvex-backup;application/x-vendor-archive;x-scheme-handler/zvx;"));
    const QByteArray mime = zorvex::test::fileBytes(xdg.mimePackagePath());
    QVERIFY(!mime.contains("*.zvxd"));
    QVERIFY(mime.contains("*.zvx\""));
}

void TestDesktop::mimeDatabaseKnowsOurTypes()
{
    if (QStandardPaths::findExecutable(u"update-mime-database"_s).isEmpty())
        QSKIP("update-mime-database is not installed");
    QTemporaryDir dir;
    XdgDesktopIntegration::Places places{dir.filePath(u"data"_s), dir.filePath(u"config"_s), {}};
    QStringList run;
    XdgDesktopIntegration xdg({u"/opt/Zorvex/zorvex"_s}, places, [&](const QString& p, const QStringList& a) {
        if (p == QLatin1String("update-mime-database")) {
            QProcess proc;
            proc.start(p, a);
            proc.waitForFinished(30000);
            run << p;
        }
    });
    xdg.registerTypes(true, true);
    QCOMPARE(run, QStringList{u"update-mime-database"_s});
    const QByteArray globs = zorvex::test::fileBytes(dir.filePath(u"data/mime/globs2"_s));
    QVERIFY2(globs.contains("application/x-zorvex-backup:*.zvx"), globs.constData());
    QVERIFY(globs.contains("application/x-zorvex-addon:*.zvxd"));
}

void TestDesktop::autostart()
{
    QTemporaryDir dir;
    XdgDesktopIntegration::Places places{dir.filePath(u"data"_s), dir.filePath(u"config"_s), {}};
    XdgDesktopIntegration xdg({u"/opt/Zorvex/zorvex"_s}, places, [](const QString&, const QStringList&) {});
    QVERIFY(!xdg.autostartEnabled());
    xdg.setAutostart(true);
    QVERIFY(xdg.autostartEnabled());
    QVERIFY(zorvex::test::fileBytes(dir.filePath(u"config/autostart/zorvex.desktop"_s)).contains("\nExec=/opt/Zorvex/zorvex\n"));
    // The program moved: the entry follows it.
    XdgDesktopIntegration moved({u"/opt/Nowy/zorvex"_s}, places, [](const QString&, const QStringList&) {});
    moved.refreshAutostart();
    QVERIFY(zorvex::test::fileBytes(xdg.autostartPath()).contains("\nExec=/opt/Nowy/zorvex\n"));
    // An entry the user hid in the desktop's settings does not count as on.
    zorvex::test::writeFile(xdg.autostartPath(), "[Desktop Entry]\nExec=/opt/Nowy/zorvex\nHidden=true\n");
    QVERIFY(!xdg.autostartEnabled());
    xdg.setAutostart(false);
    QVERIFY(!QFileInfo::exists(xdg.autostartPath()));
    // Off stays off: refreshing writes no entry.
    moved.refreshAutostart();
    QVERIFY(!QFileInfo::exists(xdg.autostartPath()));
}

QTEST_GUILESS_MAIN(TestDesktop)
#include "tst_desktop.moc"
