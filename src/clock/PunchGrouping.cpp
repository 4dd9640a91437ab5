/*
 * Feeds punches one at a time to a builder that keeps a single open group and closes it when the
 * date rule says so. The mode is fixed by the first punch for the whole list, and the lunch cut is
 * made as a group closes, when its punch count is final.
 */
#include "clock/PunchGrouping.h"

#include "lib/TimeHelpers.h"

namespace {

class Builder {
public:
    Builder(PairingMode mode, std::optional<double> lunch) : m_mode(mode), m_lunch(lunch) {}

    void take(const ClockPunch& p)
    {
        if (!m_open) {
            start(p.date);
        } else if (p.date != m_g.date && (m_mode == PairingMode::Alternating || p.mark == QLatin1Char('E'))) {
            flush();
            start(p.date);
        }
        ++m_g.punches;
        // The counter reaches 11 after the tenth exit, so in alternating mode the 21st punch is
        // the first dropped.
        if (m_pair > kDayPairs) {
            ++m_g.dropped;
            return;
        }
        PunchPair& pair = m_g.pairs[static_cast<size_t>(m_pair - 1)];
        const bool entry = m_mode == PairingMode::ByCodes ? p.mark == QLatin1Char('E') : m_position == 0;
        if (entry) {
            pair.entry = p.time;
            m_position = 1;
        } else {
            pair.exit = p.time;
            m_position = 0;
            // Only an exit moves to the next pair: by codes, E 08:00, S 12:00, S 17:00 gives
            // 08:00-12:00 and 00:00-17:00.
            ++m_pair;
        }
        m_g.pairCount = std::min(m_pair, kDayPairs);
    }

    std::vector<PunchGroup> finish()
    {
        if (m_open)
            flush();
        return std::move(m_out);
    }

private:
    void start(const QDate& d)
    {
        m_g = PunchGroup{};
        m_g.date = d;
        m_pair = 1;
        m_position = 0;
        m_open = true;
    }

    void flush()
    {
        // Tests that a lunch was given, not its length; 0 still splits.
        if (m_lunch && m_mode == PairingMode::Alternating)
            reshape();
        m_out.push_back(m_g);
        m_open = false;
    }

    // The fixed lunch cut into the group's punches.
    void reshape()
    {
        auto& pr = m_g.pairs;
        if (m_g.punches == 2) {
            const QString p1 = pr[0].entry, p2 = pr[0].exit;
            const double a = HORAXDEC(p1), b = HORAXDEC(p2);
            // With a 1 h lunch, 08:00 and 17:00 give the midpoint 12:30, hence 08:00-12:30 and
            // 13:30-17:00. Punches out of order give a negative span and stay as they are.
            if (b - a < 6.0)
                return;
            const double mid = (a + b) / 2.0;
            if (mid + *m_lunch >= b)
                return;
            pr[0] = {p1, DECXHORA(mid)};
            pr[1] = {DECXHORA(mid + *m_lunch), p2};
            m_g.pairCount = std::max(m_g.pairCount, 2);
        } else if (m_g.punches == 3) {
            const QString p1 = pr[0].entry, p2 = pr[0].exit, p3 = pr[1].entry;
            pr[0] = {p1, p2};
            pr[1] = {p2, p3};
            m_g.pairCount = std::max(m_g.pairCount, 2);
        }
    }

    PairingMode m_mode;
    std::optional<double> m_lunch;
    PunchGroup m_g;
    bool m_open = false;
    int m_pair = 1;
    int m_position = 0;
    std::vector<PunchGroup> m_out;
};

} // namespace

Grouping groupPunches(const std::vector<ClockPunch>& punches, std::optional<double> fixedLunchHours)
{
    Grouping out;
    if (punches.empty())
        return out;
    out.mode = punches.front().mark == QLatin1Char('E') ? PairingMode::ByCodes : PairingMode::Alternating;
    Builder b(out.mode, fixedLunchHours);
    for (const ClockPunch& p : punches)
        b.take(p);
    out.groups = b.finish();
    return out;
}
