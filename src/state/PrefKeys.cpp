/*
 * Builds the composite preference keys: numbered() puts the number last, levelStars() puts it
 * first, as in "7levelStars".
 */
#include "state/PrefKeys.h"

namespace fg {

std::string PrefKeys::numbered(std::string_view prefix, int number)
{
    std::string key(prefix);
    key += std::to_string(number);
    return key;
}

std::string PrefKeys::levelStars(int group)
{
    std::string key = std::to_string(group);
    key += kLevelStarsSuffix;
    return key;
}

} // namespace fg
