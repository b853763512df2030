# R's well-known real series in the layout of the M3 file, each split as a
# forecast comparison holds it back: the last 8 values of annual, quarterly
# and other series, the last 18 of monthly ones.
# Run: Rscript bench/m3/make-r-series.R bench/m3/r-series.csv
# (R 4.2.2, packages datasets and forecast 8.20)
library(forecast)  # gas, wineind, woolyrnq
out <- commandArgs(TRUE)[1]
series <- list(
  # the census every ten years, numbered as consecutive years
  USPOP = ts(as.numeric(uspop), start = 1790), AIRMILES = airmiles, MDEATHS = mdeaths, FDEATHS = fdeaths, LDEATHS = ldeaths,
  JJ = JohnsonJohnson, WWWUSAGE = WWWusage, AIRPASS = AirPassengers, CO2 = co2,
  UKDRIVER = UKDriverDeaths, VANKILL = Seatbelts[, "VanKilled"], FRONT = Seatbelts[, "front"],
  REAR = Seatbelts[, "rear"], LYNX = lynx, NILE = Nile, AUSTRES = austres, BJSALES = BJsales,
  BJLEAD = BJsales.lead, LAKEHUR = LakeHuron, LH = lh, NHTEMP = nhtemp, SUNSPOT = sunspot.year,
  DISCOVER = discoveries, UKGAS = UKgas, FREENY = freeny.y, USACCDTH = USAccDeaths, NOTTEM = nottem,
  WOOLYRNQ = woolyrnq, WINEIND = wineind, GAS = gas)
# series whose unit is not the year though their frequency is 1
other <- c("USPOP", "WWWUSAGE", "BJSALES", "BJLEAD", "LH")
values <- function(x) paste(format(as.numeric(x), scientific = FALSE, trim = TRUE, digits = 15), collapse = " ")
rows <- do.call(rbind, lapply(names(series), function(id) {
  x <- series[[id]]; f <- frequency(x); h <- if (f == 12) 18 else 8
  p <- tsp(x); n <- length(x)
  period <- if (id %in% other) "OTHER" else c("1" = "YEARLY", "4" = "QUARTERLY", "12" = "MONTHLY")[[as.character(f)]]
  data.frame(id = id, category = "R", period = period, frequency = f, start_year = floor(p[1] + 1e-8),
             start_period = if (f == 1) 1 else round((p[1] - floor(p[1] + 1e-8)) * f) + 1, horizon = h,
             history = values(x[1:(n - h)]), future = values(x[(n - h + 1):n]))
}))
write.csv(rows, out, row.names = FALSE)
