-- A strategy that keeps its cash for millions of rolls: $1 on the Pass Line and $1 on Don't Pass, which
-- lose together only on a come-out twelve.
function roll(t)
  if t.passLineBet == 0 and t.point == 0 then bet("passLine", 1) end
  if t.dontPassBet == 0 and t.point == 0 then bet("dontPass", 1) end
end
