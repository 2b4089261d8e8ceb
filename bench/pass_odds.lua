-- The pass line with full odds, as the built-in pass-odds strategy plays it: the benchmark of Lua strategies.
function roll(t)
  if t.point == 0 then
    if t.passLineBet == 0 then bet("passLine", unit) end
  elseif t.passLineBet > 0 and t.passLineOddsBet == 0 then
    bet("passLineOdds", t.oddsMultiple * t.passLineBet)
  end
end
