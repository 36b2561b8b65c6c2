/*
 * Turns a build index into a mission number, a counter value and a record key, using the
 * category's first index and prefix.
 */
#include "state/CategoryInfo.h"

#include "state/PrefKeys.h"

#include <algorithm>
#include <limits>

namespace fg {

int CategoryInfo::missionNumber(int buildIndex) const
{
    return contains(buildIndex) ? buildIndex - firstIndex + 1 : 0;
}

int CategoryInfo::counterAfterClear(int buildIndex) const
{
    // Widened before subtracting, so an extreme index cannot overflow. With firstIndex 6, index 7
    // gives 3.
    const long long value = static_cast<long long>(buildIndex) - firstIndex + 2;
    return static_cast<int>(
        std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::string CategoryInfo::recordKey(int buildIndex) const
{
    return PrefKeys::numbered(recordPrefix, buildIndex);
}

} // namespace fg
