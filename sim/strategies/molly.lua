-- Three-point Molly with odds: the pass line and then Come bets, one unit each, until three numbers
-- are covered (the point and two come numbers), every one of them with full odds (the table's odds
-- multiple times the flat bet) as soon as the odds can be placed (the game offers none on a
-- come-out roll). A number that wins or loses is covered again by the next Come bet. A Come bet
-- that wins in the box is taken down ("takedown"), so that none is left there over a come-out.
-- Run: zandek-sim run --strategy-file sim/strategies/molly.lua --unit 10
local numbers = { 4, 5, 6, 8, 9, 10 }

function win(t, w)
  if w.name == "Come" then return "takedown" end
  return "same"
end

function roll(t)
  if t.point == 0 then
    if t.passLineBet == 0 then bet("passLine", unit) end
  else
    if t.passLineBet > 0 and t.passLineOddsBet == 0 then
      bet("passLineOdds", t.oddsMultiple * t.passLineBet)
    end
  end
  local covered = (t.point > 0 and t.passLineBet > 0) and 1 or 0
  for _, n in ipairs(numbers) do
    local flat = t["comeBet" .. n]
    if flat > 0 then
      covered = covered + 1
      if t["comeOdds" .. n] == 0 then bet("comeOdds" .. n, t.oddsMultiple * flat) end
    end
  end
  if t.point > 0 and t.comeBet == 0 and covered < 3 then bet("come", unit) end
end
