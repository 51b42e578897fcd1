// Loaded into the program by the soak (LD_PRELOAD) to see what its resident set
// does without Qt's pixmap cache: the cache limit becomes the KiB named by
// QUORVANE_PIXMAP_CACHE_KIB as soon as the application object exists.
#include <QCoreApplication>
#include <QPixmapCache>

namespace {
void LimitPixmapCache() {
    QPixmapCache::setCacheLimit(qEnvironmentVariableIntValue("QUORVANE_PIXMAP_CACHE_KIB"));
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(LimitPixmapCache)
