/* reclaim-plan.js */
