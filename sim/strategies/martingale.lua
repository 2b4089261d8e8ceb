-- Martingale on the pass line with a cap: the pass line bet doubles after every loss and goes back to
-- the unit after a win. A bet that would pass `cap` (eight units: the unit doubled three times) goes
-- back to the unit instead, so a long losing streak costs at most 1 + 2 + 4 + 8 units.
-- A win is taken down whole ("takedown") so that every come-out starts from an empty pass line.
-- Run: zandek-sim run --strategy-file sim/strategies/martingale.lua --unit 10
local cap = 8 * unit
local next_bet = unit
local standing = 0   -- the pass line bet of the decision under way, 0 between decisions
local won = false

function win(t, w)
  if w.name == "Pass Line" then won = true return "takedown" end
  return "same"
end

function roll(t)
  if standing > 0 and t.passLineBet == 0 then
    -- the last decision is over: a win back to the unit, a loss doubles (up to the cap)
    if won then
      next_bet = unit
    else
      next_bet = standing * 2
      if next_bet > cap then next_bet = unit end
    end
    standing, won = 0, false
  end
  if t.point == 0 and t.passLineBet == 0 then
    standing = bet("passLine", next_bet)
  end
end
