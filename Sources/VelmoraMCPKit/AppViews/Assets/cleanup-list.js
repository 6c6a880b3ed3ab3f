// The cleanup list view (list_dev_caches, list_unused): developer caches
// grouped by detector, or unused items, as a ranked bar list with tier pills
// and totals. Tiers come from the payload; the view only groups and cuts.
"use strict";
(function () {
  const ORDER = { auto: 0, confirm: 1, destructive: 2 };
  const rank = (tier) => (tier in ORDER ? ORDER[tier] : 9);
  const list = (v) => (Array.isArray(v) ? v : []);
  const SHOWN = 8;

  function cacheRows(QV, d) {
    const groups = new Map();
    for (const c of list(d.caches)) {
      if (!c || typeof c !== "object") continue;
      const key = String(c.detector);
      const g = groups.get(key) || { name: key, bytes: 0, tiers: new Set(), paths: [] };
      g.bytes += QV.bytesOf(c.bytes);
      if (c.safety !== undefined && c.safety !== null) g.tiers.add(String(c.safety));
      g.paths.push(c.path);
      groups.set(key, g);
    }
    return [...groups.values()]
      .sort((a, b) => b.bytes - a.bytes)
      .map((g) => ({
        name: g.name,
        bytes: g.bytes,
        path: g.paths.length === 1 ? g.paths[0] : undefined,
        detail: g.paths.length === 1 ? undefined : QV.count(g.paths.length, "location"),
        tiers: [...g.tiers].sort((a, b) => rank(a) - rank(b)),
      }));
  }

  function unusedRows(QV, d) {
    const kinds = new Map(list(d.by_kind).map((k) => [k && k.kind, k && k.display_name]));
    return list(d.items)
      .filter((item) => item && typeof item === "object")
      .map((item) => ({
        name: item.title,
        bytes: QV.bytesOf(item.bytes),
        path: item.path,
        detail: kinds.get(item.kind),
        tiers: item.blocked === true ? ["blocked"] : [item.safety],
      }));
  }

  function tierPill(QV, tier) {
    return tier === "blocked" ? QV.pill("muted", "blocked") : QV.pill(tier);
  }

  function render(d, QV) {
    const { h } = QV;
    const caches = Array.isArray(d.caches);
    const rows = caches ? cacheRows(QV, d) : unusedRows(QV, d);
    const shown = rows.slice(0, SHOWN);
    const largest = Math.max(...shown.map((r) => r.bytes), 1);

    const pills = [];
    if (caches) {
      for (const t of list(d.by_tier)) {
        if (!t || QV.bytesOf(t.bytes) <= 0) continue;
        const label = t.safety === "auto" ? "Safe without a prompt " : String(t.safety) + " ";
        pills.push(QV.pill(t.safety, [label, h("b", { text: QV.size(QV.bytesOf(t.bytes)) })]));
      }
    } else {
      const high = Number(d.high_confidence_count) || 0;
      // QV.pill knows only the tiers (anything else is muted), so the brand pill is built here.
      if (high > 0) {
        pills.push(h("span", { class: "pill brand" }, "High confidence ", h("b", { text: high.toLocaleString("en-US") })));
      }
      for (const k of list(d.by_kind).slice(0, 3)) {
        if (!k) continue;
        pills.push(QV.pill("muted", [String(k.display_name) + " ", h("b", { text: QV.size(QV.bytesOf(k.bytes)) })]));
      }
    }

    const body = shown.length
      ? h(
          "div",
          { class: "bars" },
          shown.map((r) =>
            h(
              "div",
              { class: "brow tiers", title: QV.visible(r.path || r.name) },
              h(
                "div",
                { style: { minWidth: "0" } },
                h("div", { class: "name", text: QV.visible(r.name) }),
                r.path !== undefined && r.path !== null
                  ? QV.pathEl(r.path)
                  : r.detail
                    ? h("div", { class: "path", dir: "ltr", style: { direction: "ltr" }, text: r.detail })
                    : null,
              ),
              QV.meter(r.bytes / largest, caches ? undefined : "brand"),
              h("span", { class: "size", text: QV.size(r.bytes) }),
              h(
                "span",
                { class: "end" },
                r.tiers.map((t) => tierPill(QV, t)),
              ),
            ),
          ),
        )
      : h("p", {
          class: "empty",
          text: caches
            ? "No developer caches in this scan."
            : "Nothing looks unused. An item is listed only when two signals agree.",
        });

    const left = rows.length - shown.length;
    const cursor = d.next_cursor !== undefined && d.next_cursor !== null && d.next_cursor !== "";
    let more = "";
    if (left > 0) more = "+" + QV.count(left, caches ? "more detector" : "more item") + ".";
    if (cursor) more += " More on the next page.";
    more = more.trim();

    const count = caches ? QV.count(Number(d.cache_count) || 0, "location") : QV.count(Number(d.item_count) || 0, "item");
    return h(
      "div",
      null,
      QV.top(caches ? "Developer caches" : "Unused", d.scan_age),
      QV.hero(QV.bytesOf(d.total), "in " + count),
      pills.length ? h("div", { class: "pills" }, pills) : null,
      h("section", null, body, more ? h("div", { class: "more", text: more }) : null),
      QV.footer(
        caches
          ? "Tiers come from Velmora's detectors. Reclaim in the Velmora app."
          : "Two signals agree on every item. Review and reclaim in the Velmora app.",
      ),
    );
  }

  window.VelmoraView = { render };
})();
