# Problem-set files of series R ships (datasets) for whole runs of the
# engine: AirPassengers, lynx, JohnsonJohnson, WWWusage, airmiles,
# UKDriverDeaths, mdeaths, Nile, BJsales with its leading indicator, and the logs of
# AirPassengers and lynx with the canned model codes 15 (airline) and 2
# (AR(1) with a constant) as their first objective.
# Run: Rscript make-rseries.R (writes here; R 4.2.2, package datasets).

# One output series as a problem-set file: objectives, the eight data
# properties, name, type 0, the values.
asc <- function(x, name, file, objective = 0) {
  p <- tsp(x); f <- frequency(x)
  period <- if (f == 1) 1 else round((p[1] - floor(p[1])) * f) + 1
  lines <- c(objective, 0, 0, 1, f, floor(p[1] + 1e-8), period, length(x), 0, 0, if (f == 1) 10 else 2 * f,
             name, 0, format(as.numeric(x), scientific = FALSE, trim = TRUE))
  writeLines(as.character(lines), file)
}
asc(AirPassengers, "AIRPASS", "AIRPASS.ASC")
asc(lynx, "LYNX", "LYNX.ASC")
asc(JohnsonJohnson, "JJ", "JJ.ASC")
asc(WWWusage, "WWWUSAGE", "WWWUSAGE.ASC")
asc(airmiles, "AIRMILES", "AIRMILES.ASC")
asc(UKDriverDeaths, "UKDRIVER", "UKDRIVER.ASC")
asc(mdeaths, "MDEATHS", "MDEATHS.ASC")
# Without their last 8 annual or quarterly, 18 monthly values, as forecast
# comparisons hold them back.
asc(window(airmiles, end = 1952), "AIRMIL16", "AIRMIL16.ASC")
asc(window(UKDriverDeaths, end = c(1983, 6)), "UKDRI174", "UKDRI174.ASC")
asc(window(JohnsonJohnson, end = c(1978, 4)), "JJ76", "JJ76.ASC")
# Nile (a level shift in 1899) and BJsales with BJsales.lead as its input.
asc(Nile, "NILE", "NILE.ASC")
p <- tsp(BJsales)
writeLines(as.character(c(0, 0, 0, 2, 1, p[1], 1, length(BJsales), 0, 0, 10, "LEAD", "SALES", 0, 0,
                          format(c(as.numeric(BJsales.lead), as.numeric(BJsales)), scientific = FALSE, trim = TRUE))),
           "BJSALES.ASC")
# log AirPassengers and log lynx for the canned models (objective 15, 2).
asc(ts(round(log(AirPassengers), 6), start = 1949, frequency = 12), "LOGAIR", "LOGAIR.ASC", 15)
asc(ts(round(log(lynx), 6), start = 1821), "LOGLYNX", "LOGLYNX.ASC", 2)

# Profile log-likelihood of the Box-Cox transform of lynx under a constant
# mean, with the Jacobian: lambda 1 and lambda 0.
bc <- function(y, lam) { g <- exp(mean(log(y))); z <- if (lam == 0) g * log(y) else (y^lam - 1) / (lam * g^(lam - 1))
  n <- length(y); -n / 2 * log(sum((z - mean(z))^2) / n) }
# (printed only: -839.5 and -790.4; the engine's figure is the error sum of
# squares of each trial under its model)
print(c(bc(lynx, 1), bc(lynx, 0)))

