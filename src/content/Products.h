#pragma once

// The plain records of the store and of advertisements that the design data lists: a catalogue product with what
// it pays, and the pair of advertisement unit identifiers of one kind.

#include "content/Rewards.h"
#include "content/ZorvKel3.h"

#include <string>
#include <vector>

namespace ZorvFrame::Ads {

// One advertisement unit, per operating system.
struct Unit {
    std::string m_android;
    std::string m_ios;

    // The identifier for the platform that the game runs as.
    const std::string& Id() const;
    bool operator==(const Unit&) const = default;
};

} // namespace ZorvFrame::Ads

namespace ZorvKel3 {

using ZorvFrame::Ads::Unit;

class IAPProduct {
public:
    std::string m_id;
    std::string m_nameTag;
    double m_price = 0;
    bool m_isOnlyOneChance = false;
    bool m_isRecommended = false;
    // Shown as it stands, not through the text table.
    std::string m_bonusTag;
    std::vector<Reward> m_rewards;
    // What only the store reads: its identifiers per platform and whether the product can be bought again.
    std::string m_androidProductId;
    std::string m_iosProductId;
    bool m_consumable = true;
};

} // namespace ZorvKel3
