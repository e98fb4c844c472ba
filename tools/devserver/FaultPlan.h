#pragma once

#include "devserver/Exchange.h"
#include "devserver/Records.h"

#include <QRandomGenerator>

#include <optional>
#include <variant>
#include <vector>

namespace Dev {

/// Decides which requests go wrong, and how.
class FaultPlan {
public:
    /// A fault, or a reply given in place of the service's.
    using Misbehaviour = std::variant<Fault, Reply>;

    /// A negative `times` never runs out.
    void Add(const QString& pattern, Misbehaviour misbehaviour, int times);
    void Randomize(unsigned seed, double faultProbability);

    /// Uses up one turn of the rule that applies.
    std::optional<Misbehaviour> Next(const Request& request);

private:
    struct Rule {
        QString pattern;
        Misbehaviour misbehaviour;
        int times;
    };

    std::vector<Rule> rules;
    QRandomGenerator random;
    double probability = 0;
};

} // namespace Dev
