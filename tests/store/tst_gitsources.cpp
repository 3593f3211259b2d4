#include "model/ModelContext.h"
#include "model/SkillSourceRecord.h"
#include "store/GitRemote.h"
#include "store/GitSkillReader.h"
#include "store/SkillSources.h"
#include "support/FakeNetwork.h"
#include "support/GitHttpServer.h"
#include "support/GitRepository.h"

#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A store whose one source is a git remote, with a cache folder of its own.
struct Sources
{
    QTemporaryDir dir;
    FakeNetwork network; // never asked: git sources need no GitHub
    std::unique_ptr<ModelContext> context;
    std::unique_ptr<SkillSources> sources;
    QObject receiver;

    explicit Sources(const QString& location)
    {
        qputenv("XDG_CACHE_HOME", dir.filePath(u"cache"_s).toUtf8());
        context = ModelContext::open(dir.filePath(u"store.sqlite"_s)).value();
        for (SkillSourceRecord* source : context->records<SkillSourceRecord>())
            context->remove(source);
        context->insert(new SkillSourceRecord(SkillSourceRecord::Kind::git, location));
        (void)context->save();
        sources = std::make_unique<SkillSources>(network, *context, StoreEndpoints{});
    }

    QList<Problem> refresh()
    {
        std::optional<QList<Problem>> failures;
        sources->refresh(std::nullopt, false, &receiver,
                         [&](const QList<Problem>& failed) { failures = failed; });
        if (!QTest::qWaitFor([&] { return failures.has_value(); }, 30000))
            return {Problem::said(u"no answer"_s)};
        return *failures;
    }
    QStringList found(const QString& query)
    {
        QStringList hits;
        for (const RemoteSkillItem& hit : sources->searchIndexes(query))
            hits.append(hit.name + u'|' + hit.fromIndex->skillPath + u'|' + hit.fromIndex->description);
        return hits;
    }
    FetchAnswer fetch(const RemoteSkillItem& item)
    {
        std::optional<FetchAnswer> answer;
        sources->fetch(item, &receiver, [&](const FetchAnswer& given) { answer = given; });
        if (!QTest::qWaitFor([&] { return answer.has_value(); }, 30000))
            return Problem::said(u"no answer"_s);
        return *answer;
    }
};

RemoteSkillItem hitAt(const QString& url, const QString& ref, const QString& path)
{
    RemoteSkillItem hit;
    hit.source = url;
    hit.fromIndex = RemoteSkillItem::FromIndex{ref, path, {}};
    return hit;
}

QString filesOf(const FetchedSkill& skill)
{
    QStringList files;
    for (const ContentFile& file : skill.files)
        files.append(file.relativePath + (file.executable ? u"*="_s : u"="_s) +
                     QString::fromUtf8(file.bytes));
    return files.join(u", "_s);
}

} // namespace

class TestGitSources : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // What a user may type as a git source, and what must never reach git.
    void locationsAreReadOrRefused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("read"); // "url|ref|path", or the problem's kind
        QTest::newRow("https") << u"https://git.example.com/team/skills.git"_s
                               << u"https://git.example.com/team/skills.git|HEAD|"_s;
        QTest::newRow("https at a tag below a folder")
            << u"https://git.example.com/team/skills.git@v1.2#skills/"_s
            << u"https://git.example.com/team/skills.git|v1.2|skills"_s;
        QTest::newRow("scp form at a branch") << u"git@git.example.com:team/skills.git@main"_s
                                              << u"git@git.example.com:team/skills.git|main|"_s;
        QTest::newRow("scp form") << u"git@git.example.com:team/skills.git"_s
                                  << u"git@git.example.com:team/skills.git|HEAD|"_s;
        QTest::newRow("ssh with user and port") << u"ssh://git@git.example.com:2222/skills.git"_s
                                                << u"ssh://git@git.example.com:2222/skills.git|HEAD|"_s;
        QTest::newRow("plain path") << u"/srv/git/skills.git"_s << u"/srv/git/skills.git|HEAD|"_s;
        QTest::newRow("user without password")
            << u"https://me@git.example.com/x.git"_s << u"https://me@git.example.com/x.git|HEAD|"_s;
        QTest::newRow("password") << u"https://me:secret@git.example.com/x.git"_s << u"passwordInUrl"_s;
        QTest::newRow("program transport") << u"ext::sh -c touch% /tmp/x"_s << u"notAGitRemote"_s;
        QTest::newRow("other scheme") << u"ftp://git.example.com/x.git"_s << u"notAGitRemote"_s;
        QTest::newRow("an option") << u"-uevil@host:x"_s << u"notAGitRemote"_s;
        QTest::newRow("GitHub's form") << u"owner/repo"_s << u"notAGitRemote"_s;
        QTest::newRow("ref that is an option")
            << u"https://git.example.com/x.git@--upload-pack=sh"_s << u"notAGitRemote"_s;
        QTest::newRow("path leaving the repository")
            << u"https://git.example.com/x.git#../etc"_s << u"notAPathInRepository"_s;
    }
    void locationsAreReadOrRefused()
    {
        QFETCH(QString, text);
        QFETCH(QString, read);
        const auto location = GitLocation::parse(text);
        if (location) {
            QCOMPARE(location->url + u'|' + location->ref + u'|' + location->path, read);
            QCOMPARE(GitLocation::parse(location->text())->text(), location->text()); // kept as read
        } else {
            QCOMPARE(QString::fromLatin1(
                         QMetaEnum::fromType<Problem::Kind>().valueToKey(int(location.error().kind))),
                     read);
            QVERIFY(!location.error().data.join(u' ').contains(u"secret"_s));
        }
    }

    // A source reached by path or by file:// address: its index, a skill's whole folder at a
    // commit, a new commit, a rewritten history, and the repository gone.
    void aRemoteIsIndexedFetchedAndFollowed_data()
    {
        QTest::addColumn<bool>("byPath");
        QTest::newRow("file address") << false;
        QTest::newRow("path") << true;
    }
    void aRemoteIsIndexedFetchedAndFollowed()
    {
        QFETCH(bool, byPath);
        GitRepository remote;
        const QString first =
            remote.commit({{u"skills/pdf/SKILL.md"_s, "---\nname: pdf\ndescription: Fill forms\n---\n"},
                           {u"!skills/pdf/scripts/fill.py"_s, "print(1)\n"},
                           {u"skills/notes/SKILL.md"_s, "---\ndescription: Take notes\n---\n"},
                           {u"other/SKILL.md"_s, "# not below skills"}});
        const QString url = byPath ? remote.barePath() : remote.fileUrl();
        Sources s(url + u"#skills"_s);
        QCOMPARE(Problem::logText(s.refresh()), QString());
        QCOMPARE(s.found(u"o"_s),
                 (QStringList{u"notes|skills/notes|Take notes"_s, u"pdf|skills/pdf|Fill forms"_s}));

        auto fetched = s.fetch(hitAt(url, u"HEAD"_s, u"skills/pdf"_s));
        QVERIFY2(fetched, qPrintable(fetched ? QString() : fetched.error().logText()));
        QCOMPARE(fetched->commit, first);
        QCOMPARE(filesOf(fetched.value()),
                 u"SKILL.md=---\nname: pdf\ndescription: Fill forms\n---\n, scripts/fill.py*=print(1)\n"_s);
        const QString firstTree = fetched->treeSha;
        QCOMPARE(firstTree, remote.git({u"rev-parse"_s, u"HEAD:skills/pdf"_s}));

        // The branch moves on; the index follows, and the old commit is still fetched exactly.
        const QString second =
            remote.commit({{u"skills/pdf/SKILL.md"_s, "---\nname: pdf\ndescription: Fill all forms\n---\n"}});
        QCOMPARE(Problem::logText(s.refresh()), QString());
        QVERIFY(s.found(u"pdf"_s).contains(u"pdf|skills/pdf|Fill all forms"_s));
        fetched = s.fetch(hitAt(url, u"main"_s, u"skills/pdf"_s));
        QVERIFY(fetched && fetched->commit == second && fetched->treeSha != firstTree);
        fetched = s.fetch(hitAt(url, first, u"skills/pdf"_s));
        QVERIFY(fetched && fetched->commit == first && fetched->treeSha == firstTree);

        // A rewritten history: the branch's new commit, never the one it replaced.
        const QString rewritten =
            remote.commit({{u"skills/pdf/SKILL.md"_s, "---\nname: pdf\n---\n# again\n"}}, true);
        QVERIFY(rewritten != second);
        fetched = s.fetch(hitAt(url, u"main"_s, u"skills/pdf"_s));
        QVERIFY(fetched && fetched->commit == rewritten);
        QVERIFY(filesOf(fetched.value()).contains(u"# again"_s));

        // A folder the commit lacks, and a repository that vanished.
        fetched = s.fetch(hitAt(url, u"main"_s, u"skills/gone"_s));
        QVERIFY(!fetched && fetched.error().kind == Problem::Kind::folderNotInRepository);
        QVERIFY(QDir(remote.barePath()).removeRecursively());
        fetched = s.fetch(hitAt(url, u"main"_s, u"skills/pdf"_s));
        QVERIFY(!fetched && fetched.error().kind == Problem::Kind::gitFailed);
        QVERIFY2(fetched.error().data.value(1).contains(u"does not appear to be a git repository"_s),
                 qPrintable(fetched.error().logText()));
        const QList<Problem> failed = s.refresh();
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().cause->kind, Problem::Kind::gitFailed);
        QCOMPARE(s.found(u"pdf"_s).size(), 1); // the index read before stays searchable
    }

    // A remote over http(s), as a team's server serves it: open to all, or wanting credentials
    // that the user's own credential helper gives. Without them, one clear problem and no prompt.
    void anHttpRemoteAsksTheUsersCredentialHelper_data()
    {
        QTest::addColumn<QByteArray>("user"); // what the user's credential helper gives, if anything
        QTest::addColumn<bool>("guarded");
        QTest::addColumn<QString>("expected"); // what a search finds, or the problem's kind
        QTest::newRow("open to all") << QByteArray() << false << u"pdf|skills/pdf|Fill forms"_s;
        QTest::newRow("credentials from the helper")
            << QByteArray("me:pw") << true << u"pdf|skills/pdf|Fill forms"_s;
        QTest::newRow("no helper") << QByteArray() << true << u"gitAuthenticationFailed"_s;
        QTest::newRow("wrong credentials") << QByteArray("me:no") << true << u"gitAuthenticationFailed"_s;
    }
    void anHttpRemoteAsksTheUsersCredentialHelper()
    {
        QFETCH(QByteArray, user);
        QFETCH(bool, guarded);
        QFETCH(QString, expected);
        GitRepository remote;
        const QString first =
            remote.commit({{u"skills/pdf/SKILL.md"_s, "---\nname: pdf\ndescription: Fill forms\n---\n"}});
        GitHttpServer server(remote.barePath().section(u'/', 0, -2));
        if (guarded)
            server.requireCredentials("me", "pw");
        QTemporaryFile configuration;
        QVERIFY(configuration.open());
        if (!user.isEmpty())
            configuration.write(
                "[credential]\n\thelper = \"!f() { echo username=" + user.split(':').constFirst() +
                "; echo password=" + user.split(':').constLast() + "; }; f\"\n");
        configuration.close();
        qputenv("GIT_CONFIG_GLOBAL", configuration.fileName().toUtf8());
        const QString url = server.url() + u"/team.git"_s;
        Sources s(url);
        const QList<Problem> failed = s.refresh();
        const auto fetched = s.fetch(hitAt(url, u"main"_s, u"skills/pdf"_s));
        qunsetenv("GIT_CONFIG_GLOBAL");
        QVERIFY(server.requestsSeen > 0);
        if (failed.isEmpty()) {
            QCOMPARE(s.found(u"pdf"_s).join(u'\n'), expected);
            QVERIFY(fetched && fetched->commit == first);
            return;
        }
        QCOMPARE(failed.size(), 1);
        QCOMPARE(QString::fromLatin1(QMetaEnum::fromType<Problem::Kind>().valueToKey(
                     static_cast<int>(failed.first().cause->kind))),
                 expected);
        QVERIFY(!fetched && fetched.error().kind == failed.first().cause->kind);
        QCOMPARE(fetched.error().data.value(0), url);
    }
};

QTEST_GUILESS_MAIN(TestGitSources)
#include "tst_gitsources.moc"
