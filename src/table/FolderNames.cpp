#include "table/FolderNames.h"

#include <QFile>
#include <string>

#include <mutex>
#include <unordered_map>

#include <ctime>

#include <dirent.h>
#include <sys/stat.h>

namespace {
struct Listing {
    struct timespec mtime {};
    std::unordered_map<std::string, std::string> byLowerName;   // lower-case name -> as stored
    // Taken so soon after the folder changed that a file made in the same tick of the
    // folder's clock may be missing from it: a miss lists again.
    bool racy = false;
    bool listed = false;
};

constexpr qint64 kRacyNs = 20 * 1000 * 1000;

// A name in lower case as bytes: ASCII letters directly, anything else through its text.
std::string lowerKey(const char* name)
{
    std::string k(name);
    for (char& c : k) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return QFile::encodeName(QFile::decodeName(name).toLower()).toStdString();
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return k;
}

// An ASCII name without letters of both cases.
bool singleCase(const char* name)
{
    bool upper = false;
    bool lower = false;
    for (const char* p = name; *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c >= 0x80)
            return false;
        upper = upper || (c >= 'A' && c <= 'Z');
        lower = lower || (c >= 'a' && c <= 'z');
    }
    return !(upper && lower);
}

qint64 nsOf(const struct timespec& t) { return qint64(t.tv_sec) * 1000000000LL + t.tv_nsec; }

// The listings of the folders looked in, shared by every workspace of the process (they
// describe the disk, not the program's state).
struct Cache {
    std::mutex lock;
    std::unordered_map<std::string, Listing> folders;
    quint64 listings = 0;
};

Cache& cache()
{
    static Cache c;
    return c;
}

bool isEntry(const QByteArray& path)
{
    struct stat st {};
    return ::stat(path.constData(), &st) == 0 && !S_ISDIR(st.st_mode);
}

QString joined(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return name;
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}
} // namespace

void FolderNames::forEach(const QString& folder, const std::function<void(const char*)>& fn)
{
    const QByteArray nf = QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder);
    DIR* d = ::opendir(nf.constData());
    if (!d)
        return;
    while (const dirent* e = ::readdir(d)) {
        if (e->d_type == DT_DIR)
            continue;
        const char* n = e->d_name;
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        fn(n);
    }
    ::closedir(d);
}

std::optional<QString> FolderNames::find(const QString& folder, const QString& name)
{
    if (name.isEmpty())
        return std::nullopt;
    for (const QString& spelling : {name, name.toUpper(), name.toLower()}) {
        const QString p = joined(folder, spelling);
        if (isEntry(QFile::encodeName(p)))
            return p;
    }
    const QByteArray nf = QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder);
    struct stat st {};
    if (::stat(nf.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return std::nullopt;
    Cache& c = cache();
    const std::lock_guard<std::mutex> guard(c.lock);
    Listing& l = c.folders[nf.toStdString()];
    auto relist = [&] {
        l.byLowerName.clear();
        // A name spelt all in upper or all in lower case is found by its stat: only names of
        // mixed case need the listing.
        forEach(folder, [&](const char* n) {
            if (!singleCase(n))
                l.byLowerName.emplace(lowerKey(n), n);
        });
        l.mtime = st.st_mtim;
        struct timespec now {};
        ::clock_gettime(CLOCK_REALTIME, &now);
        l.racy = nsOf(now) - nsOf(st.st_mtim) < kRacyNs;
        ++c.listings;
    };
    const bool fresh = l.listed && nsOf(l.mtime) == nsOf(st.st_mtim);
    if (!fresh)
        relist();
    l.listed = true;
    const std::string wanted = lowerKey(QFile::encodeName(name).constData());
    auto it = l.byLowerName.find(wanted);
    if (it == l.byLowerName.end() && fresh && l.racy) {
        relist();
        it = l.byLowerName.find(wanted);
    }
    if (it == l.byLowerName.end())
        return std::nullopt;
    const QString p = joined(folder, QFile::decodeName(it->second.c_str()));
    // The entry may have gone since the listing within the same tick of the folder's clock.
    if (!isEntry(QFile::encodeName(p)))
        return std::nullopt;
    return p;
}

quint64 FolderNames::listings()
{
    Cache& c = cache();
    const std::lock_guard<std::mutex> guard(c.lock);
    return c.listings;
}
