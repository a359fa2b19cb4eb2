/*
 * Expands a blank-separated list of numbers and ranges into single numbers, in the order given and
 * with duplicates kept. A token that is unreadable, negative, descending or above MaxSlotNumber is
 * dropped whole.
 */
#include "profinet/network/ProfinetNumberList.h"

#include "common/Text.h"
#include "profinet/gsdml/GsdmlRead.h"

std::vector<int> readNumberList(std::string_view text)
{
    std::vector<int> numbers;
    text = gsdml::trimGsdmlText(text);
    if (text.empty())
        return numbers;
    gsdml::forEachToken(text, ' ', [&](std::string_view token) {
        const std::size_t dots = token.find("..");
        const std::string_view firstText = dots == std::string_view::npos ? token : token.substr(0, dots);
        // A single number serves as both ends: "5" gives 5, "1..3" gives 1, 2, 3.
        const std::string_view lastText = dots == std::string_view::npos ? token : token.substr(dots + 2);
        const int first = toInt32(trimText(firstText)).value_or(-1);
        const int last = toInt32(trimText(lastText)).value_or(-1);
        if (first < 0 || last < first || last > MaxSlotNumber)
            return;
        for (int number = first; number <= last; ++number)
            numbers.push_back(number);
    });
    return numbers;
}
