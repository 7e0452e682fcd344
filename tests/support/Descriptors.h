#pragma once

#include <dirent.h>

// How many descriptors the process holds now, not counting the one that
// lists them.
inline int descriptorsOpen()
{
    DIR *listing = ::opendir("/proc/self/fd");
    int count = -1;
    while (const dirent *entry = ::readdir(listing))
        count += entry->d_name[0] != '.';
    ::closedir(listing);
    return count;
}
