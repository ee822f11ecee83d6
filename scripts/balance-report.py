#!/usr/bin/env python3
"""Turns the bot's campaign lines (one file per seed) into docs/balance.md and its chart."""
import json
import re
import statistics
import sys
from pathlib import Path

ATTEMPT = re.compile(r"^mission +(\d+) try (\d+): (won|lost) +in +([\d.]+) s of (\d+) s, +(\d+) kills, +(\d+) hits taken, "
                     r"+(\d+) shots, +(-?\d+) missiles, +(-?\d+) coins, (\d+) adverts")
CAMPAIGN = re.compile(r"^campaign: (\d+) missions won")


def main(runs, seeds, report, chart):
    seeds = int(seeds)
    missions = {m["level"]: m for m in json.loads(Path("assets/missions.json").read_text())["missions"]}
    attempts = {level: [] for level in missions}
    finished = []
    for seed in range(1, seeds + 1):
        text = (Path(runs) / f"{seed}.txt").read_text() if (Path(runs) / f"{seed}.txt").exists() else ""
        won = 0
        for line in text.splitlines():
            if m := ATTEMPT.match(line):
                attempts[int(m[1])].append({
                    "seed": seed, "won": m[3] == "won", "seconds": float(m[4]), "countdown": int(m[5]),
                    "kills": int(m[6]), "hits": int(m[7]), "shots": int(m[8]), "missiles": int(m[9]),
                    "coins": int(m[10]), "adverts": int(m[11])})
            elif m := CAMPAIGN.match(line):
                won = int(m[1])
        finished.append(won)

    rows = []
    for level in sorted(missions):
        a = attempts[level]
        wins = [x for x in a if x["won"]]
        row = {"level": level, "title": missions[level]["title"], "countdown": missions[level]["countdown"],
               "enemies": missions[level]["enemies"], "attempts": len(a), "wins": len(wins),
               "seeds": len({x["seed"] for x in a})}
        if a:
            row["rate"] = len(wins) / len(a)
            row["time"] = statistics.median(x["seconds"] for x in wins) if wins else None
            row["hits"] = statistics.median(x["hits"] for x in a)
            row["shots"] = statistics.median(x["shots"] for x in a)
            row["missiles"] = statistics.median(x["missiles"] for x in a)
            row["adverts"] = statistics.median(x["adverts"] for x in a)
        rows.append(row)

    lines = ["# Campaign balance", "",
             f"The bot pilot (`contrail --bot --campaign`) played the campaign from a fresh save with seeds 1 to {seeds}, "
             "retrying a lost mission up to the limit `scripts/balance` was given. A campaign ends at a mission it "
             "keeps losing, so the missions after it have fewer runs (or none). Regenerate with `scripts/balance`.", "",
             f"Missions won per campaign: {', '.join(str(w) for w in finished)} (of 24).", "",
             "![Win rate and time used per mission](balance.png)", "",
             "| mission | title | enemies | runs reaching it | attempts | win rate | median time won / countdown (s) "
             "| median hits taken | median shots | median missiles | median missile adverts |",
             "|---|---|---|---|---|---|---|---|---|---|---|"]
    for r in rows:
        if not r["attempts"]:
            lines.append(f"| {r['level']} | {r['title']} | {r['enemies']} | 0 | 0 | not reached | – / {r['countdown']} | | | | |")
            continue
        time = f"{r['time']:.0f}" if r["time"] is not None else "–"
        lines.append(f"| {r['level']} | {r['title']} | {r['enemies']} | {r['seeds']} | {r['attempts']} | {100 * r['rate']:.0f}% "
                     f"| {time} / {r['countdown']} | {r['hits']:g} | {r['shots']:g} | {r['missiles']:g} | {r['adverts']:g} |")
    Path(report).write_text("\n".join(lines) + "\n")

    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    levels = [r["level"] for r in rows]
    fig, (top, bottom) = plt.subplots(2, 1, figsize=(10, 7), sharex=True)
    top.bar(levels, [100 * r.get("rate", 0) for r in rows], color="#4a8")
    top.set_ylabel("win rate (%)")
    top.set_ylim(0, 105)
    top.set_title(f"Bot campaign over {seeds} seeds")
    bottom.bar(levels, [r["countdown"] for r in rows], color="#ddd", label="countdown")
    bottom.bar(levels, [r.get("time") or 0 for r in rows], color="#48c", label="median time of a win")
    bottom.plot(levels, [r.get("hits", 0) * 10 for r in rows], "o-", color="#c44", label="median hits taken x10")
    bottom.set_ylabel("seconds")
    bottom.set_xlabel("mission")
    bottom.set_xticks(levels)
    bottom.legend(loc="upper left")
    fig.tight_layout()
    fig.savefig(chart, dpi=80)


if __name__ == "__main__":
    main(*sys.argv[1:5])
