// The reclaim plan preview view (preview_reclaim): the plan's items grouped
// by source with their sizes and tiers, the total and the plan's tier, and
// its destructive warnings. Nothing here runs a plan: the user reclaims in
// the Velmora app.
"use strict";
(function () {
  const ORDER = { auto: 0, confirm: 1, destructive: 2 };
  const rank = (tier) => (tier in ORDER ? ORDER[tier] : 9);
  const list = (v) => (Array.isArray(v) ? v : []);
  const PLAN_TIERS = {
    auto: { tier: "auto", note: "Every item is safe without a prompt" },
    requires_confirmation: { tier: "confirm", note: "The user confirms in the app" },
    requires_consequence_warning: { tier: "destructive", note: "Warnings, then confirm twice in the app" },
  };
  const SHOWN = 8;

  function sourceLabel(QV, item) {
    const source = String(item.source !== undefined && item.source !== null ? item.source : item.path || "");
    if (source.startsWith("dev-cache:")) return QV.visible(source.slice("dev-cache:".length));
    if (source.endsWith(")")) {
      const open = source.lastIndexOf("(");
      if (open >= 0) return QV.visible(source.slice(open + 1, -1));
    }
    return QV.base(item.path);
  }

  function render(d, QV) {
    const { h } = QV;
    const known = PLAN_TIERS[d.tier];
    const planTier = known ? known.tier : String(d.tier);
    const note = known ? known.note : null;

    const groups = new Map();
    for (const item of list(d.items)) {
      if (!item || typeof item !== "object") continue;
      const label = sourceLabel(QV, item);
      const g = groups.get(label) || { label, bytes: 0, count: 0, tiers: new Set() };
      g.bytes += QV.bytesOf(item.bytes);
      g.count += 1;
      if (item.safety !== undefined && item.safety !== null) g.tiers.add(String(item.safety));
      groups.set(label, g);
    }
    const sorted = [...groups.values()].sort((a, b) => b.bytes - a.bytes);
    const shown = sorted.slice(0, SHOWN);
    const itemCount = Number(d.item_count) || 0;

    const table = shown.length
      ? h(
          "table",
          null,
          h(
            "thead",
            null,
            h(
              "tr",
              null,
              h("th", { text: "Source" }),
              h("th", { class: "r", text: "Items" }),
              h("th", { class: "r", text: "Size" }),
              h("th", { class: "r", text: "Tier" }),
            ),
          ),
          h(
            "tbody",
            null,
            shown.map((g) =>
              h(
                "tr",
                { class: "body-row" },
                h("td", { class: "label", text: g.label }),
                h("td", { class: "r", text: g.count.toLocaleString("en-US") }),
                h("td", { class: "r", text: QV.size(g.bytes) }),
                h(
                  "td",
                  { class: "r" },
                  h(
                    "span",
                    { class: "end" },
                    [...g.tiers].sort((a, b) => rank(a) - rank(b)).map((t) => QV.pill(t)),
                  ),
                ),
              ),
            ),
          ),
          h(
            "tfoot",
            null,
            h(
              "tr",
              null,
              h("td", { text: "Total" }),
              h("td", { class: "r", text: itemCount.toLocaleString("en-US") }),
              h("td", { class: "r", text: QV.size(QV.bytesOf(d.total_bytes)) }),
              h("td", { class: "r" }, h("span", { class: "end" }, QV.pill(planTier))),
            ),
          ),
        )
      : h("p", { class: "empty", text: "The selectors matched nothing in this scan." });

    const notes = [];
    if (sorted.length > shown.length) notes.push("+" + QV.count(sorted.length - shown.length, "more source") + ".");
    if (d.items_truncated === true) notes.push("Rows cover this page; totals cover the whole plan.");

    const warnings = list(d.destructive_warnings)
      .slice(0, 2)
      .map((w) => h("div", { class: "warn" }, h("b", { text: "Destructive " }), String(w && w.warning)));

    return h(
      "div",
      null,
      QV.top("Reclaim plan preview", d.scan_age),
      QV.hero(QV.bytesOf(d.total_bytes), "in " + QV.count(itemCount, "item")),
      h("div", { class: "pills" }, QV.pill(planTier, "Tier: " + planTier), note ? QV.pill("muted", note) : null),
      h("section", null, table, notes.length ? h("div", { class: "more", text: notes.join(" ") }) : null),
      warnings,
      QV.footer("Preview only. Nothing was deleted. Reclaim in the Velmora app."),
    );
  }

  window.VelmoraView = { render };
})();
