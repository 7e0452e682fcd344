/*
 * Creates openers through an optional test factory kept in a function-local static. While it is
 * set, every call returns what it makes; otherwise each call returns a new DesktopFileOpener.
 */
#include "FileOpener.h"

#include "DesktopFileOpener.h"

namespace {

std::function<std::unique_ptr<FileOpener>()> &factoryForTesting()
{
    static std::function<std::unique_ptr<FileOpener>()> factory;
    return factory;
}

} // namespace

FileOpener::~FileOpener() = default;

std::unique_ptr<FileOpener> createFileOpener()
{
    if (const auto &factory = factoryForTesting())
        return factory();
    return std::make_unique<DesktopFileOpener>();
}

void setFileOpenerFactoryForTesting(std::function<std::unique_ptr<FileOpener>()> factory)
{
    factoryForTesting() = std::move(factory);
}
