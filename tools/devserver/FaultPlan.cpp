#include "devserver/FaultPlan.h"

#include <array>

namespace Dev {

void FaultPlan::Add(const QString& pattern, Misbehaviour misbehaviour, int times) {
    rules.push_back({pattern, std::move(misbehaviour), times});
}

void FaultPlan::Randomize(unsigned seed, double faultProbability) {
    random.seed(seed);
    probability = faultProbability;
}

std::optional<FaultPlan::Misbehaviour> FaultPlan::Next(const Request& request) {
    for (Rule& rule : rules) {
        if (rule.times == 0 || !request.Line().contains(rule.pattern))
            continue;
        if (rule.times > 0)
            --rule.times;
        return rule.misbehaviour;
    }
    if (random.generateDouble() >= probability)
        return std::nullopt;
    constexpr std::array faults{Fault::Fail, Fault::Cut, Fault::LoseReply, Fault::Reset};
    return faults[random.bounded(int(faults.size()))];
}

} // namespace Dev
