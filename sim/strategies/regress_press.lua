-- Regress then press on Place Six and Place Eight. Each shooter starts with both at twice `base`
-- (6 dollars for every 5 of the unit, so 24 each for --unit 10). The shooter's first win regresses
-- both to base: the bet that won comes down with its winnings ("takedown") and goes up again at
-- base, the other is taken back and placed again at base. Every later win of that shooter takes the
-- winnings ("same") and presses the bet that won by base, up to `cap` (four times base).
-- Run: zandek-sim run --strategy-file sim/strategies/regress_press.lua --unit 10
local base = 6 * math.max(1, unit // 5)
local cap = 4 * base
local bets = { { name = "Six", slot = "placeBet6", bet = "place6" },
               { name = "Eight", slot = "placeBet8", bet = "place8" } }
local regressed = false   -- this shooter has won once
local regress_now = false
local pressed = {}

function win(t, w)
  if w.name ~= "Six" and w.name ~= "Eight" then return "same" end
  if not regressed then
    regressed, regress_now = true, true
    return "takedown"
  end
  pressed[w.name] = true
  return "same"
end

function roll(t)
  if t.shooterRolls == 0 then
    regressed, regress_now, pressed = false, false, {}
  end
  for _, b in ipairs(bets) do
    local now = t[b.slot]
    if regress_now then
      if now > 0 then takeback(b.bet) end
      bet(b.bet, base)
    elseif now == 0 then
      bet(b.bet, regressed and base or 2 * base)
    elseif pressed[b.name] and now + base <= cap then
      bet(b.bet, base)
    end
    pressed[b.name] = nil
  end
  regress_now = false
end
