-- Press after a win: Place Six and Place Eight, each pressed by one step after every win on it.
-- Both start at `base` (6 dollars for every 5 of the unit: 12 for --unit 10). A win takes the winnings
-- ("same") and, before the next roll, adds `base` to the bet that won, up to `cap` (four times base);
-- at the cap a win only takes the winnings. A seven-out loses both, and the next shooter starts again
-- at base. Run: zandek-sim run --strategy-file sim/strategies/press.lua --unit 10
local base = 6 * math.max(1, unit // 5)
local cap = 4 * base
local bets = { { name = "Six", slot = "placeBet6", bet = "place6" },
               { name = "Eight", slot = "placeBet8", bet = "place8" } }
local won = {}

function win(t, w)
  won[w.name] = true
  return "same"
end

function roll(t)
  for _, b in ipairs(bets) do
    local now = t[b.slot]
    if now == 0 then
      bet(b.bet, base)
    elseif won[b.name] and now + base <= cap then
      bet(b.bet, base)
    end
    won[b.name] = nil
  end
end
