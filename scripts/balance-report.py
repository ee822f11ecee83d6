#!/usr/bin/env python3
"""Turns the bot's campaign lines (one file per seed and advert mode) into docs/balance.md and its chart.

Usage: balance-report.py RUNS SEEDS REPORT CHART [OTHER_SEEDS], where RUNS holds fill/SEED.txt (adverts
filled) and nofill/SEED.txt (no advert ever fills), both at NORMAL, and easy/SEED.txt and hard/SEED.txt
(adverts filled, at those difficulty levels). SEEDS seeds were played with adverts at NORMAL, OTHER_SEEDS
(SEEDS unless given) in the other runs."""
import json
import re
import statistics
import sys
from pathlib import Path

ATTEMPT = re.compile(r"^(extra )?mission +(\d+) try (\d+): (won|lost) +in +([\d.]+) s of (\d+) s, +(\d+) kills, +(\d+) hits taken, "
                     r"+(-?\d+) shots, +(-?\d+) missiles, +(-?\d+) coins, (\d+) videos, (\d+) adverts")
CAMPAIGN = re.compile(r"^campaign: (\d+) missions won.*?(?:, (\d+) extra missions)? \((.*)\)$")
MODES = (("fill", "with adverts"), ("nofill", "without adverts (`--ads nofill`)"))
LEVELS = (("easy", "EASY"), ("fill", "NORMAL"), ("hard", "HARD"))


def difficulty_rows(runs, seeds, missions):
    """A row per difficulty level: attempts per campaign and missions won at the first try."""
    lines = ["## Difficulty", "",
             "With adverts, at each level of `--difficulty` (NORMAL is the run above): per seed, the attempts the 24 "
             "missions took and how many were won at the first try.", "",
             "| level | attempts per campaign, per seed | median | won at the first try, median (of 24) | "
             "seeds with every mission won at the first try | missions won in a row, per seed |",
             "|---|---|---|---|---|---|"]
    for mode, name in LEVELS:
        attempts, per_seed = read_mode(runs, mode, seeds, missions)
        counts, first = [], []
        for seed in range(1, seeds + 1):
            mine = {level: [a for a in attempts[level] if a["seed"] == seed] for level in missions}
            counts.append(sum(len(a) for a in mine.values()))
            first.append(sum(1 for a in mine.values() if a and a[0]["won"]))
        if not any(counts):
            continue
        lines.append(f"| {name} | {', '.join(map(str, counts))} | {statistics.median(counts):g} | "
                     f"{statistics.median(first):g} | {sum(1 for f in first if f == len(missions))} of {seeds} | "
                     f"{', '.join(str(s['won']) for s in per_seed)} |")
    return lines + [""]


def read_mode(runs, mode, seeds, missions):
    """Per level, the attempts of the campaign; per seed, missions won in a row and extra missions."""
    attempts = {level: [] for level in missions}
    per_seed = []
    for seed in range(1, seeds + 1):
        path = Path(runs) / mode / f"{seed}.txt"
        text = path.read_text() if path.exists() else ""
        won, extra_total, pending = None, 0, []
        for line in text.splitlines():
            if m := ATTEMPT.match(line):
                a = {"seed": seed, "won": m[4] == "won", "seconds": float(m[5]), "countdown": int(m[6]),
                     "kills": int(m[7]), "hits": int(m[8]), "shots": int(m[9]), "missiles": int(m[10]),
                     "coins": int(m[11]), "videos": int(m[12]), "extra": []}
                if m[1]:
                    pending.append(a)
                    extra_total += 1
                    continue
                # The extra missions flown since the last campaign attempt were flown for this one.
                a["extra"] = pending
                pending = []
                attempts[int(m[2])].append(a)
            elif (m := CAMPAIGN.match(line)) and won is None:
                won = int(m[1])   # the first campaign of a seed starts at mission 1
        per_seed.append({"won": won or 0, "extra": extra_total})
    return attempts, per_seed


def summarise(level, mission, a, seeds):
    wins = [x for x in a if x["won"]]
    row = {"level": level, "title": mission["title"], "countdown": mission["countdown"], "enemies": mission["enemies"],
           "attempts": len(a), "wins": len(wins), "seeds": len({x["seed"] for x in a})}
    if not a:
        return row
    row["rate"] = len(wins) / len(a)
    first = {}
    for x in a:
        first.setdefault(x["seed"], x["won"])
    row["first"] = sum(first.values()) / len(first)
    row["time"] = statistics.median(x["seconds"] for x in wins) if wins else None
    row["hits"] = statistics.median(x["hits"] for x in a)
    row["videos"] = statistics.median(x["videos"] for x in a)
    row["max_videos"] = max(x["videos"] for x in a)
    row["coins"] = statistics.median(x["coins"] for x in a)
    # Missiles per kill: each seed's missiles over its kills in this mission, the median over seeds.
    per_seed = []
    for seed in {x["seed"] for x in a}:
        mine = [x for x in a if x["seed"] == seed]
        kills = sum(x["kills"] for x in mine)
        missiles = sum(x["missiles"] for x in mine)
        if missiles > 0 and kills > 0:
            per_seed.append(missiles / kills)
    row["per_kill"] = statistics.median(per_seed) if per_seed else None
    row["extra"] = sum(len(x["extra"]) for x in a) / max(1, row["seeds"])
    row["extra_coins"] = sum(e["coins"] for x in a for e in x["extra"])
    return row


def table(rows):
    lines = ["| mission | title | enemies | runs reaching it | attempts | win rate | won at the first try | median time won / countdown (s) "
             "| median hits taken | missiles per kill | median rewarded videos (most) | median coins earned "
             "| extra missions flown for it, per run |",
             "|---|---|---|---|---|---|---|---|---|---|---|---|---|"]
    for r in rows:
        if not r["attempts"]:
            lines.append(f"| {r['level']} | {r['title']} | {r['enemies']} | 0 | 0 | not reached | | – / {r['countdown']} "
                         "| | | | | |")
            continue
        time = f"{r['time']:.0f}" if r["time"] is not None else "–"
        per_kill = f"{r['per_kill']:.2f}" if r["per_kill"] is not None else "–"
        lines.append(f"| {r['level']} | {r['title']} | {r['enemies']} | {r['seeds']} | {r['attempts']} "
                     f"| {100 * r['rate']:.0f}% | {100 * r['first']:.0f}% | {time} / {r['countdown']} | {r['hits']:g} | {per_kill} "
                     f"| {r['videos']:g} ({r['max_videos']}) | {r['coins']:g} | {r['extra']:.1f} |")
    return lines


def checks(rows, missile_levels):
    """The figures the campaign's balance aims at, as a list of lines."""
    out = []
    reached = [r for r in rows if r["attempts"]]
    if not reached:
        return out
    videos = [r["videos"] for r in reached]
    out.append(f"- Rewarded videos per mission: median {statistics.median(videos):g}, most in one attempt "
               f"{max(r['max_videos'] for r in reached)}.")
    per_kill = [r["per_kill"] for r in reached if r["level"] in missile_levels and r["per_kill"] is not None]
    if per_kill:
        out.append(f"- Missiles per kill in the missile missions: median {statistics.median(per_kill):.2f} "
                   f"(from {min(per_kill):.2f} to {max(per_kill):.2f}).")
    # Over wins per attempt (retries included) and over each run's first try.
    for key, name in (("rate", "Win rate"), ("first", "First-try win rate")):
        rises = []
        for group in range(3):
            g = [r for r in rows if group * 8 < r["level"] <= group * 8 + 8 and r["attempts"]]
            for a, b in zip(g, g[1:]):
                if b[key] - a[key] > 0.10:
                    rises.append(f"{a['level']} → {b['level']} (+{100 * (b[key] - a[key]):.0f} points)")
            if g and any(r[key] > g[0][key] for r in g[1:]):
                rises.append(f"group {group + 1}: mission {g[0]['level']} is not the easiest")
        out.append(f"- {name} rising by more than 10 points within a group: " + (", ".join(rises) if rises else "nowhere") + ".")
    left = [1 - r["time"] / r["countdown"] for r in reached if r["time"] is not None]
    short = [f"{r['level']} ({100 * (1 - r['time'] / r['countdown']):.0f}%)" for r in reached
             if r["time"] is not None and 1 - r["time"] / r["countdown"] < 0.15]
    out.append(f"- Countdown left on a won mission (median of the medians): {100 * statistics.median(left):.0f}%; "
               f"under 15%: {', '.join(short) if short else 'none'}.")
    return out


def main(runs, seeds, report, chart, other_seeds=None):
    seeds = int(seeds)
    other_seeds = int(other_seeds) if other_seeds else seeds
    seeds_of = {"fill": seeds, "nofill": other_seeds}
    missions = {m["level"]: m for m in json.loads(Path("assets/missions.json").read_text())["missions"]}
    missile_levels = {level for level in missions if level <= 8 or (level > 16 and level % 2 == 0)}
    results = {}
    for mode, _ in MODES:
        attempts, per_seed = read_mode(runs, mode, seeds_of[mode], missions)
        results[mode] = ([summarise(level, missions[level], attempts[level], seeds_of[mode]) for level in sorted(missions)], per_seed)

    lines = ["# Campaign balance", "",
             "The bot pilot (`contrail --bot --campaign`) played the campaign from a fresh save, "
             f"with adverts that fill on seeds 1 to {seeds} and with none (`--ads nofill`) on seeds 1 to {other_seeds}, retrying a lost mission up to the limit "
             "`scripts/balance` was given. It buys missiles before a missile mission (and bullets before a gun one) in the "
             "main menu's shop when its stock is short and its coins buy a pack; when no advert pays and the coins fall "
             "short, it first flies the open gun mission that has paid it best again for coins (an extra mission). Where a "
             "mission used up its tries, the seed's campaign went on from the next mission (`--from`, on a save moved on "
             "to it, with its stocks as they were on a fresh save). A mission's win rate is its wins over all its attempts, "
             "retries included; the first-try rate counts each run's first attempt alone. Regenerate with `scripts/balance`.", "",
             "![Win rate and time used per mission](balance.png)", ""]
    for mode, title in MODES:
        rows, per_seed = results[mode]
        lines += [f"## {title[0].upper() + title[1:]}", "",
                  f"Missions won in a row from mission 1, per seed: {', '.join(str(s['won']) for s in per_seed)} (of 24); "
                  f"extra missions flown for coins, per seed: {', '.join(str(s['extra']) for s in per_seed)}.", ""]
        lines += checks(rows, missile_levels) + [""]
        lines += table(rows) + [""]
    lines += difficulty_rows(runs, other_seeds, missions)
    Path(report).write_text("\n".join(lines))

    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    levels = sorted(missions)
    fig, (top, middle, bottom) = plt.subplots(3, 1, figsize=(10, 9), sharex=True)
    width = 0.4
    for i, (mode, title) in enumerate(MODES):
        rows = results[mode][0]
        offset = (i - 0.5) * width
        top.bar([l + offset for l in levels], [100 * r.get("rate", 0) for r in rows], width, label=title.split(" (")[0],
                color=("#4a8", "#c84")[i])
        middle.bar([l + offset for l in levels], [r.get("videos", 0) for r in rows], width, color=("#4a8", "#c84")[i])
        middle.plot(levels, [r.get("extra", 0) for r in rows], "o-" if i else "", color=("#4a8", "#c84")[i],
                    label="extra missions per run" if i else None)
    top.set_ylabel("win rate (%)")
    top.set_ylim(0, 105)
    top.set_title(f"Bot campaign over {seeds} seeds with adverts, {other_seeds} without")
    top.legend(loc="lower left")
    middle.set_ylabel("median videos / extra")
    middle.legend(loc="upper left")
    rows = results["fill"][0]
    bottom.bar(levels, [r["countdown"] for r in rows], color="#ddd", label="countdown")
    bottom.bar(levels, [r.get("time") or 0 for r in rows], color="#48c", label="median time of a win (with adverts)")
    bottom.set_ylabel("seconds")
    bottom.set_xlabel("mission")
    bottom.set_xticks(levels)
    bottom.legend(loc="upper left")
    fig.tight_layout()
    fig.savefig(chart, dpi=80)


if __name__ == "__main__":
    main(*sys.argv[1:6])
