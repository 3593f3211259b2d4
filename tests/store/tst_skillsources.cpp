#include "model/ModelContext.h"
#include "model/SkillSourceRecord.h"
#include "store/GitRemote.h"
#include "store/GitSkillReader.h"
#include "store/SkillSources.h"
#include "support/FakeNetwork.h"
#include "support/GitHttpServer.h"
#include "support/GitRepository.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QByteArray treeOf(const QList<std::pair<QByteArray, QByteArray>>& blobs, bool truncated = false)
{
    QByteArray entries;
    for (const auto& [path, sha] : blobs) {
        if (!entries.isEmpty())
            entries += ',';
        entries += R"({"path":")" + path + R"(","mode":"100644","type":"blob","sha":")" + sha + R"("})";
    }
    return R"({"sha":"tree1","truncated":)" + QByteArray(truncated ? "true" : "false") + R"(,"tree":[)" +
           entries + "]}";
}

QByteArray manifest(const QByteArray& name, const QByteArray& description)
{
    return "---\nname: " + name + "\ndescription: " + description + "\n---\n";
}

// A store with one source, GitHub faked in process (git sources never ask it), and a cache
// folder of its own.
struct Sources
{
    QTemporaryDir dir;
    FakeNetwork network;
    std::unique_ptr<ModelContext> context;
    std::unique_ptr<SkillSources> sources;
    QObject receiver;

    Sources(SkillSourceRecord::Kind kind, const QString& location, const QString& directory = {})
    {
        qputenv("XDG_CACHE_HOME", dir.filePath(u"cache"_s).toUtf8());
        context = ModelContext::open(dir.filePath(u"store.sqlite"_s)).value();
        for (SkillSourceRecord* source : context->records<SkillSourceRecord>())
            context->remove(source);
        context->insert(new SkillSourceRecord(kind, location));
        if (!directory.isEmpty())
            context->insert(new SkillSourceRecord(SkillSourceRecord::Kind::directory, directory));
        (void)context->save();
        StoreEndpoints endpoints{{}, {}, u"http://raw.fake.test/"_s, u"http://api.fake.test"_s};
        sources = std::make_unique<SkillSources>(network, *context, endpoints);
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
    QStringList names(const QString& location)
    {
        QStringList found;
        for (const IndexedSkill& skill : sources->index(location).value_or(SkillIndex()).skills)
            found.append(skill.path + u'=' + skill.name + u'|' + skill.description);
        return found;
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

const QByteArray treeTarget = "/repos/o/r/git/trees/HEAD?recursive=1";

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

// The user's own sources: GitHub repositories, on github.com or a team's host, and git remotes.
class TestSkillSources : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A token goes to its own host's API only: the default host's from GH_TOKEN, a named
    // host's from GH_ENTERPRISE_TOKEN; a host only a lock file names gets none.
    void aTokenGoesToItsOwnHost_data()
    {
        QTest::addColumn<QString>("repository");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QByteArray>("token");
        QTest::newRow("default host") << u"o/r"_s << u"http://api.fake.test/repos/o/r/commits/HEAD"_s
                                      << QByteArray("Bearer tok-default");
        QTest::newRow("named host") << u"ghe.example.com/o/r"_s
                                    << u"https://ghe.example.com/api/v3/repos/o/r/commits/HEAD"_s
                                    << QByteArray("Bearer tok-enterprise");
        QTest::newRow("named host on this machine")
            << u"127.0.0.1:9/o/r"_s << u"http://127.0.0.1:9/api/v3/repos/o/r/commits/HEAD"_s
            << QByteArray("Bearer tok-enterprise");
        QTest::newRow("host only a lock file names")
            << u"other.example.com/o/r"_s << u"https://other.example.com/api/v3/repos/o/r/commits/HEAD"_s
            << QByteArray();
    }
    void aTokenGoesToItsOwnHost()
    {
        QFETCH(QString, repository);
        QFETCH(QString, address);
        QFETCH(QByteArray, token);
        qputenv("GH_TOKEN", "tok-default");
        qputenv("GH_ENTERPRISE_TOKEN", "tok-enterprise");
        GitHubHosts hosts(u"http://api.fake.test"_s, u"http://raw.fake.test/"_s);
        hosts.addNamed(u"https://ghe.example.com"_s);
        hosts.addNamed(u"http://127.0.0.1:9"_s);
        hosts.addNamed(u"http://other.example.com"_s); // plain http elsewhere: never named
        const GitHubRequest request = hosts.api(repository, u"/commits/HEAD"_s, "application/json");
        const GitHubRequest file = hosts.file(repository, u"HEAD"_s, u"a b/SKILL.md"_s);
        qunsetenv("GH_TOKEN");
        qunsetenv("GH_ENTERPRISE_TOKEN");
        const auto authorization = [](const GitHubRequest& sent) {
            for (const auto& [name, value] : sent.headers)
                if (name == "Authorization")
                    return value;
            return QByteArray();
        };
        QCOMPARE(request.url.toString(QUrl::FullyEncoded), address);
        QCOMPARE(authorization(request), token);
        // A file without a token comes from the raw service, which never sees one.
        QCOMPARE(file.url.host(), token.isEmpty() ? QUrl(address).host() : request.url.host());
        QCOMPARE(file.url.path().contains(u"/raw/"_s), token.isEmpty());
        QCOMPARE(authorization(file), token);
    }

    // One listing finds every SKILL.md below the path, hidden folders included; a second refresh
    // reads only the file that changed.
    void anIndexComesFromOneListing()
    {
        Sources s(SkillSourceRecord::Kind::github, u"o/r:skills"_s);
        s.network.respond(treeTarget, {200, treeOf({{"skills/pdf/SKILL.md", "a1"},
                                                    {"skills/pdf/scripts/run.py", "a2"},
                                                    {"skills/.curated/deploy/SKILL.md", "b1"},
                                                    {"other/x/SKILL.md", "c1"},
                                                    {"README.md", "d1"}})});
        s.network.respond("/o/r/HEAD/skills/pdf/SKILL.md", {200, manifest("pdf", "Reads PDF files.")});
        s.network.respond("/o/r/HEAD/skills/.curated/deploy/SKILL.md", {200, "no frontmatter"});
        QVERIFY(s.refresh().isEmpty());
        QCOMPARE(s.names(u"o/r:skills"_s),
                 (QStringList{u"skills/pdf=pdf|Reads PDF files."_s, u"skills/.curated/deploy=deploy|"_s}));

        s.network.requests.clear();
        s.network.respond(treeTarget, {200, treeOf({{"skills/pdf/SKILL.md", "a1-changed"},
                                                    {"skills/.curated/deploy/SKILL.md", "b1"}})});
        s.network.respond("/o/r/HEAD/skills/pdf/SKILL.md", {200, manifest("pdf", "Reads and fills PDFs.")});
        QVERIFY(s.refresh().isEmpty());
        QCOMPARE(s.network.targets(), (QList<QByteArray>{treeTarget, "/o/r/HEAD/skills/pdf/SKILL.md"}));
        QCOMPARE(s.names(u"o/r:skills"_s).first(), u"skills/pdf=pdf|Reads and fills PDFs."_s);

        // A new program start reads the same index from the cache folder.
        SkillSources again(s.network, *s.context,
                           {{}, {}, u"http://raw.fake.test/"_s, u"http://api.fake.test"_s});
        QCOMPARE(again.index(u"o/r:skills"_s)->skills.size(), 2);
    }

    void refusedOrOddListings_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("failure"); // as the log says it; "" for none
        QTest::addColumn<int>("skills");
        QTest::addColumn<bool>("truncated");
        QTest::newRow("truncated") << 200 << treeOf({{"a/SKILL.md", "1"}}, true) << QString() << 1 << true;
        QTest::newRow("no SKILL.md") << 200 << treeOf({{"README.md", "1"}}) << QString() << 0 << false;
        QTest::newRow("rate limit") << 403 << QByteArray("{}")
                                    << u"concerning(o/r): rateLimited(1893456000)"_s << -1 << false;
        QTest::newRow("unknown repository")
            << 404 << QByteArray("{}") << u"notFound(o/r@HEAD)"_s << -1 << false; // named once
        QTest::newRow("not a tree") << 200 << QByteArray("[1]") << u"concerning(o/r): invalidResponse"_s << -1
                                    << false;
    }
    void refusedOrOddListings()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, failure);
        QFETCH(int, skills);
        QFETCH(bool, truncated);
        Sources s(SkillSourceRecord::Kind::github, u"o/r"_s);
        s.network.respond(
            treeTarget,
            {status, body, false, 0, {{"X-RateLimit-Remaining", "0"}, {"X-RateLimit-Reset", "1893456000"}}});
        s.network.respond("/o/r/HEAD/a/SKILL.md", {200, manifest("a", "A.")});
        const QList<Problem> failures = s.refresh();
        QCOMPARE(failures.size(), failure.isEmpty() ? 0 : 1);
        if (!failure.isEmpty())
            QCOMPARE(failures.first().logText(), failure);
        const auto index = s.sources->index(u"o/r"_s);
        QCOMPARE(index ? int(index->skills.size()) : -1, skills);
        if (index)
            QCOMPARE(index->truncated, truncated);
    }

    void searchMatchesEveryWordAndRanksNamesFirst_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("name first, then description") << u"pdf"_s << QStringList{u"pdf-tools"_s, u"forms"_s};
        QTest::newRow("every word") << u"PDF fill"_s << QStringList{u"forms"_s};
        QTest::newRow("path counts") << u"curated"_s << QStringList{u"deploy"_s};
        QTest::newRow("nothing") << u"pdf deploy"_s << QStringList();
        QTest::newRow("blanks only") << u"   "_s << QStringList();
    }
    void searchMatchesEveryWordAndRanksNamesFirst()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, names);
        SkillIndex index;
        index.skills = {{u"skills/forms"_s, u"1"_s, u"forms"_s, u"Fill PDF forms."_s},
                        {u"skills/pdf-tools"_s, u"2"_s, u"pdf-tools"_s, u"Read documents."_s},
                        {u"skills/.curated/deploy"_s, u"3"_s, u"deploy"_s, u"Ship it."_s}};
        QStringList found;
        for (const IndexedSkill& skill : index.search(query))
            found.append(skill.name);
        QCOMPARE(found, names);
    }

    // A source that fails does not hide what the others found; only when none could answer
    // is the search a failure, with each source's message, and not an empty result.
    void failingSourcesAreNamed_data()
    {
        QTest::addColumn<bool>("gitHubAnswers");
        QTest::addColumn<bool>("directoryAnswers");
        QTest::addColumn<bool>("searchFails");
        QTest::addColumn<QStringList>("failing");
        QTest::addColumn<int>("hits");
        QTest::newRow("the directory fails")
            << true << false << false << QStringList{u"directory.fake.test"_s} << 1;
        QTest::newRow("GitHub was never read") << false << true << false << QStringList{u"o/r"_s} << 0;
        QTest::newRow("neither answers")
            << false << false << true << QStringList{u"o/r"_s, u"directory.fake.test"_s} << 0;
    }
    void failingSourcesAreNamed()
    {
        QFETCH(bool, gitHubAnswers);
        QFETCH(bool, directoryAnswers);
        QFETCH(bool, searchFails);
        QFETCH(QStringList, failing);
        QFETCH(int, hits);
        Sources s(SkillSourceRecord::Kind::github, u"o/r"_s, u"http://directory.fake.test"_s);
        if (gitHubAnswers) {
            s.network.respond(treeTarget, {200, treeOf({{"pdf/SKILL.md", "1"}})});
            s.network.respond("/o/r/HEAD/pdf/SKILL.md", {200, manifest("pdf", "Reads PDFs.")});
        } else {
            s.network.respond(treeTarget, {0, {}});
        }
        if (directoryAnswers)
            s.network.respond("/api/search?q=pdf&limit=50",
                              {200, R"({"query":"pdf","searchType":"fuzzy","count":0,"skills":[]})"});
        QCOMPARE(s.refresh().size(), gitHubAnswers ? 0 : 1);
        std::optional<SearchAnswer> answer;
        s.sources->search(u"pdf"_s, &s.receiver, [&](const SearchAnswer& given) { answer = given; });
        QVERIFY(QTest::qWaitFor([&] { return answer.has_value(); }));
        QCOMPARE(!answer->ok(), searchFails);
        const QList<Problem> told = s.sources->lastFailures();
        QCOMPARE(told.size(), failing.size());
        if (searchFails)
            QCOMPARE(answer->error().logText(), told.first().logText());
        for (qsizetype i = 0; i < failing.size(); ++i)
            QVERIFY2(told[i].kind == Problem::Kind::concerning && told[i].data.first() == failing[i],
                     qPrintable(told[i].logText()));
        if (searchFails)
            return;
        QCOMPARE(answer->value().size(), hits);
        if (hits > 0) {
            QCOMPARE(answer->value().first().sourceName, u"o/r"_s);
            QCOMPARE(answer->value().first().fromIndex->description, u"Reads PDFs."_s);
        }
    }

    // What a user may type as a GitHub source or a git remote, and what must never reach git:
    // kept as the GitHub source, or as "url|ref|path", or refused with the kind named.
    void locationsAreReadOrRefused_data()
    {
        QTest::addColumn<bool>("git");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("read");
        const auto github = [](const char* name, const QString& text, const QString& read) {
            QTest::newRow(name) << false << text << read;
        };
        const auto git = [](const char* name, const QString& text, const QString& read) {
            QTest::newRow(name) << true << text << read;
        };
        github("repository", u"o/r"_s, u"o/r"_s);
        github("ref and path", u"o/r@v1.2:skills/.curated"_s, u"o/r@v1.2:skills/.curated"_s);
        github("slashes around the path", u"o/r:/skills/"_s, u"o/r:skills"_s);
        github("no repository", u"o"_s, u"notAGitHubSource"_s);
        github("dot-dot in the path", u"o/r:skills/../x"_s, u"notAGitHubSource"_s);
        github("dot-dot in the ref", u"o/r@a..b"_s, u"notAGitHubSource"_s);
        github("a repository of dots", u"o/.."_s, u"notAGitHubSource"_s);
        github("blank inside", u"o/r x"_s, u"notAGitHubSource"_s);
        github("another host", u"GitHub.Example.com/o/r@v1:s"_s, u"github.example.com/o/r@v1:s"_s);
        github("another host by https, with a port", u"https://github.example.com:8443/o/r"_s,
               u"github.example.com:8443/o/r"_s);
        github("github.com named", u"https://github.com/o/r"_s, u"o/r"_s);
        github("plain http on this machine", u"http://127.0.0.1:8080/o/r"_s, u"http://127.0.0.1:8080/o/r"_s);
        github("plain http elsewhere", u"http://github.example.com/o/r"_s, u"plainHttpHost"_s);
        github("a user in the host", u"https://me@github.example.com/o/r"_s, u"notAGitHubSource"_s);
        github("another scheme", u"ssh://github.example.com/o/r"_s, u"notAGitHubSource"_s);
        github("a host without a repository", u"github.example.com/o"_s, u"notAGitHubSource"_s);
        git("https", u"https://git.example.com/team/skills.git"_s,
            u"https://git.example.com/team/skills.git|HEAD|"_s);
        git("https at a tag below a folder", u"https://git.example.com/team/skills.git@v1.2#skills/"_s,
            u"https://git.example.com/team/skills.git|v1.2|skills"_s);
        git("scp form at a branch", u"git@git.example.com:team/skills.git@main"_s,
            u"git@git.example.com:team/skills.git|main|"_s);
        git("scp form", u"git@git.example.com:team/skills.git"_s,
            u"git@git.example.com:team/skills.git|HEAD|"_s);
        git("ssh with user and port", u"ssh://git@git.example.com:2222/skills.git"_s,
            u"ssh://git@git.example.com:2222/skills.git|HEAD|"_s);
        git("plain path", u"/srv/git/skills.git"_s, u"/srv/git/skills.git|HEAD|"_s);
        git("user without password", u"https://me@git.example.com/x.git"_s,
            u"https://me@git.example.com/x.git|HEAD|"_s);
        git("password", u"https://me:secret@git.example.com/x.git"_s, u"passwordInUrl"_s);
        git("program transport", u"ext::sh -c touch% /tmp/x"_s, u"notAGitRemote"_s);
        git("other scheme", u"ftp://git.example.com/x.git"_s, u"notAGitRemote"_s);
        git("an option", u"-uevil@host:x"_s, u"notAGitRemote"_s);
        git("GitHub's form", u"owner/repo"_s, u"notAGitRemote"_s);
        git("ref that is an option", u"https://git.example.com/x.git@--upload-pack=sh"_s, u"notAGitRemote"_s);
        git("path leaving the repository", u"https://git.example.com/x.git#../etc"_s,
            u"notAPathInRepository"_s);
    }
    void locationsAreReadOrRefused()
    {
        QFETCH(bool, git);
        QFETCH(QString, text);
        QFETCH(QString, read);
        const auto kindName = [](const Problem& problem) {
            return QString::fromLatin1(QMetaEnum::fromType<Problem::Kind>().valueToKey(int(problem.kind)));
        };
        if (!git) {
            const auto parsed = GitHubRepository::parse(text);
            QCOMPARE(parsed ? parsed->text() : kindName(parsed.error()), read);
            return;
        }
        const auto location = GitLocation::parse(text);
        if (location) {
            QCOMPARE(location->url + u'|' + location->ref + u'|' + location->path, read);
            QCOMPARE(GitLocation::parse(location->text())->text(), location->text()); // kept as read
        } else {
            QCOMPARE(kindName(location.error()), read);
            QVERIFY(!location.error().data.join(u' ').contains(u"secret"_s));
        }
    }

    // A source reached by path (the tool's tests reach one by file:// address): its index, a
    // skill's whole folder at a commit, a new commit, a rewritten history, and the repository gone.
    void aRemoteIsIndexedFetchedAndFollowed()
    {
        GitRepository remote;
        const QString first =
            remote.commit({{u"skills/pdf/SKILL.md"_s, "---\nname: pdf\ndescription: Fill forms\n---\n"},
                           {u"!skills/pdf/scripts/fill.py"_s, "print(1)\n"},
                           {u"skills/notes/SKILL.md"_s, "---\ndescription: Take notes\n---\n"},
                           {u"other/SKILL.md"_s, "# not below skills"}});
        const QString url = remote.barePath();
        Sources s(SkillSourceRecord::Kind::git, url + u"#skills"_s);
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
        Sources s(SkillSourceRecord::Kind::git, url);
        const QList<Problem> failed = s.refresh();
        const auto fetched = s.fetch(hitAt(url, u"main"_s, u"skills/pdf"_s));
        qunsetenv("GIT_CONFIG_GLOBAL");
        QVERIFY(server.requestsSeen() > 0);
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

QTEST_GUILESS_MAIN(TestSkillSources)
#include "tst_skillsources.moc"
