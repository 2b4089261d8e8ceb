-- Iron cross: once a point is on, the Field, Place Five and Place Six and Eight, so that every total
-- but the seven wins something. Field and Place Five one unit each, Six and Eight 6 dollars for every
-- 5 of the unit (12 each for --unit 10). Nothing new goes up on the come-out; a Field win is taken
-- down ("takedown") so the Field is never left up over a come-out, a place bet win keeps the bet
-- ("same"). Run: zandek-sim run --strategy-file sim/strategies/iron_cross.lua --unit 10
local six_eight = 6 * math.max(1, unit // 5)
local bets = { { slot = "fieldBet", bet = "field", amount = unit },
               { slot = "placeBet5", bet = "place5", amount = unit },
               { slot = "placeBet6", bet = "place6", amount = six_eight },
               { slot = "placeBet8", bet = "place8", amount = six_eight } }

function win(t, w)
  if w.name == "Field" then return "takedown" end
  return "same"
end

function roll(t)
  if t.point == 0 then return end
  for _, b in ipairs(bets) do
    if t[b.slot] == 0 then bet(b.bet, b.amount) end
  end
end
